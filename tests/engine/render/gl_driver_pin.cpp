#include "tests/engine/render/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace test {
namespace {

bool is_gl_driver(const std::string& path) {
    return path.find("_dri.so") != std::string::npos ||
           path.find("libgallium") != std::string::npos;
}

}  // namespace

void keep_gl_drivers_loaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (is_gl_driver(path)) static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &drivers);
    // A second reference that is never closed, taken with RTLD_NODELETE: Mesa's own dlclose
    // then leaves the module in place.
    for (const auto& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace test
