/*
 * Counts GL calls by putting a wrapper into libepoxy's function pointer for each listed entry
 * point. A wrapped call adds to the shared counters, lends the pointer back to the saved function,
 * runs it, and takes the pointer over again. The counters mean something only after
 * start_counting_calls() has installed the wrappers.
 */
#include "engine/render/gl/call_counter.h"

#include <epoxy/gl.h>

#include <type_traits>

namespace engine::gl {
namespace {

std::int64_t calls = 0;
std::int64_t draws = 0;

// Our entry points are libepoxy's function pointers. A pointer first holds a resolver that
// only resolves while the pointer still names it, and then overwrites it with the driver's
// function: so the hook puts the saved function back for the call, and itself after it.
template <auto* Slot, class Fn, bool Draw>
struct Hook;

template <auto* Slot, class R, class... A, bool Draw>
struct Hook<Slot, R (*)(A...), Draw> {
    static inline R (*real)(A...) = nullptr;

    static void install() {
        // Without this check a second install would save the wrapper as the real function, and a
        // call would recurse without end.
        if (*Slot == &call) return;
        real = *Slot;
        *Slot = &call;
    }
    static R call(A... a) {
        ++calls;
        if constexpr (Draw) ++draws;
        auto* f = real;
        *Slot = f;
        if constexpr (std::is_void_v<R>) {
            f(a...);
            install();
        } else {
            // The result is held so that the hook can go back in before returning. That install
            // also re-reads the pointer, so after the first call it saves the driver's function
            // instead of the resolver.
            R r = f(a...);
            install();
            return r;
        }
    }
};

// Pasting with ## keeps the argument from being expanded first, which matters because libepoxy
// defines the plain GL names as macros.
#define DD_HOOK(name) Hook<&epoxy_##name, decltype(epoxy_##name), false>::install()
#define DD_HOOK_DRAW(name) Hook<&epoxy_##name, decltype(epoxy_##name), true>::install()

// An entry point that is not listed here is not counted.
void hook_all() {
    DD_HOOK_DRAW(glDrawElements);
    DD_HOOK_DRAW(glDrawArrays);
    DD_HOOK(glActiveTexture);
    DD_HOOK(glBindBuffer);
    DD_HOOK(glBindFramebuffer);
    DD_HOOK(glBindTexture);
    DD_HOOK(glBindVertexArray);
    DD_HOOK(glBlendFunc);
    DD_HOOK(glBufferData);
    DD_HOOK(glBufferSubData);
    DD_HOOK(glClear);
    DD_HOOK(glClearColor);
    DD_HOOK(glColorMask);
    DD_HOOK(glCullFace);
    DD_HOOK(glDepthFunc);
    DD_HOOK(glDepthMask);
    DD_HOOK(glDisable);
    DD_HOOK(glEnable);
    DD_HOOK(glEnableVertexAttribArray);
    DD_HOOK(glFrontFace);
    DD_HOOK(glGenerateMipmap);
    DD_HOOK(glGetError);
    DD_HOOK(glGetUniformLocation);
    DD_HOOK(glPixelStorei);
    DD_HOOK(glPolygonOffset);
    DD_HOOK(glReadBuffer);
    DD_HOOK(glReadPixels);
    DD_HOOK(glScissor);
    DD_HOOK(glTexImage2D);
    DD_HOOK(glTexParameterf);
    DD_HOOK(glTexParameteri);
    DD_HOOK(glUniform1f);
    DD_HOOK(glUniform1i);
    DD_HOOK(glUniform2f);
    DD_HOOK(glUniform2fv);
    DD_HOOK(glUniform3fv);
    DD_HOOK(glUniform4f);
    DD_HOOK(glUniform4fv);
    DD_HOOK(glUniformMatrix3fv);
    DD_HOOK(glUniformMatrix4fv);
    DD_HOOK(glUseProgram);
    DD_HOOK(glVertexAttribPointer);
    DD_HOOK(glViewport);
}

#undef DD_HOOK
#undef DD_HOOK_DRAW

}  // namespace

void start_counting_calls() {
    // The static's initialiser runs once per process, so later calls only reach the reset below.
    static const bool hooked = (hook_all(), true);
    (void)hooked;
    reset_counted_calls();
}

std::int64_t counted_calls() { return calls; }
std::int64_t counted_draws() { return draws; }

void reset_counted_calls() {
    calls = 0;
    draws = 0;
}

}  // namespace engine::gl
