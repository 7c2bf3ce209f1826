#include "engine/audio/install_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A window run plays through the sound device; a headless run stays silent. With no device the
// game runs silent.
std::unique_ptr<AudioBackend> make_backend(const EngineConfig& config) {
    if (config.headless) return std::make_unique<NullAudioBackend>();
    std::string why;
    if (auto device = OpenAlBackend::open_device(&why)) return device;
    log::info("audio: " + why + "; running silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

void install_audio(Engine& engine) {
    const EngineConfig& config = engine.config();
    engine.add_subsystem(std::make_unique<AudioSystem>(make_backend(config)));
}

}  // namespace engine
