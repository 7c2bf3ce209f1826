/*
 * Opens Mesa's surfaceless EGL platform and makes an OpenGL 3.3 core context on it that needs
 * neither window nor config. Creation checks each requirement in turn and gives up with a warning
 * at the first that fails. The resulting object owns the context but leaves the display open when
 * it dies.
 */
#include "engine/render/gl/egl_context.h"

#include <epoxy/egl.h>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

bool has_extension(EGLDisplay display, const char* name) {
    const char* list = eglQueryString(display, EGL_EXTENSIONS);
    return list && epoxy_extension_in_string(list, name);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create() {
    // Querying without a display asks for the client extensions; null means EGL does not support
    // that query.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!client || !epoxy_extension_in_string(client, "EGL_MESA_platform_surfaceless")) {
        log::warning("offscreen drawing: EGL has no surfaceless platform here");
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log::warning("offscreen drawing: cannot open the surfaceless EGL display");
        return nullptr;
    }
    // From here the object owns what is made, so an early return cleans up through the destructor,
    // which skips a context that is still null.
    std::unique_ptr<EglContext> out(new EglContext());
    out->display_ = display;
    // The first extension allows a context without a config, the second allows making it current
    // without a surface. EGL's default API is OpenGL ES, so desktop OpenGL must be bound before
    // the context is created.
    if (!has_extension(display, "EGL_KHR_no_config_context") ||
        !has_extension(display, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
        log::warning("offscreen drawing: EGL cannot make a context without a surface here");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        log::warning(
            cat("offscreen drawing: no OpenGL 3.3 core context (EGL error ", eglGetError(), ")"));
        return nullptr;
    }
    out->context_ = context;
    if (!out->make_current()) {
        log::warning("offscreen drawing: cannot make the EGL context current");
        return nullptr;
    }
    return out;
}

EglContext::~EglContext() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // EGL puts off destroying a context while it is current, so it is released from this thread
    // first.
    if (context_ && eglGetCurrentContext() == static_cast<EGLContext>(context_))
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    // The display stays initialised for the life of the process: terminating it would unload
    // Mesa's driver, which strands what the driver still holds (leak checkers report it) and
    // costs a driver load for the next context.
}

bool EglContext::make_current() {
    auto display = static_cast<EGLDisplay>(display_);
    auto context = static_cast<EGLContext>(context_);
    // Skips the switch when nothing would change, which makes it cheap to call before each piece
    // of GL work.
    if (eglGetCurrentContext() == context) return true;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

}  // namespace engine::gl
