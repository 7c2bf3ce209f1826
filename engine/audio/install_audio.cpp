#include "engine/app/subsystems.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A window run plays through the sound device; a headless run stays silent. With no device the
// game runs silent.
std::unique_ptr<AudioBackend> make_backend(const SubsystemOptions& options) {
    if (options.headless) return std::make_unique<NullAudioBackend>();
    std::string why;
    if (auto device = OpenAlBackend::open_device(&why)) return device;
    log::info("audio: " + why + "; running silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

void install_audio(Engine& engine, const SubsystemOptions& options) {
    engine.add_subsystem(std::make_unique<AudioSystem>(make_backend(options)));
}

}  // namespace engine
