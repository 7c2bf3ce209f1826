/*
 * Plays each voice on an OpenAL source of its own. Starting a voice uploads its clip on first use,
 * takes a source and sends the whole mix; updates send only what changed, and stopping puts the
 * source on a free list for the next start. Voices hold their clips strongly while the buffer
 * cache holds them weakly, so a periodic sweep can delete buffers whose clips are gone. Changes
 * made between begin_changes and end_changes take effect together where the library can defer
 * them. OpenAL calls act on the current context, so methods select their own first.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// The engine works out distance roll-off and Doppler itself; OpenAL only pans and mixes, so
// its own distance model and Doppler are off and every voice sits relative to the listener.
constexpr int kMaxVoices = 255;
// The floor keeps a zero or negative pitch from reaching OpenAL; the ceiling of 8 is three octaves
// up.
constexpr float kMinPitch = 1e-3f;
constexpr float kMaxPitch = 8.0f;
// Expired clips are looked for every this many frames.
constexpr int kSweepFrames = 120;

struct Buffer {
    // Weak, so the cache does not keep a clip alive; its expiry is what the sweep looks for.
    std::weak_ptr<AudioClip> clip;
    ALuint id = 0;
};

struct Voice {
    ALuint source = 0;
    AudioClipPtr clip;  // kept alive while it plays, so its buffer stays
    // The mix last sent to the source, which update compares with the new one.
    VoiceMix mix;
};

// Quiets stderr while the device is probed: with no sound card the sound libraries print a
// screenful. What they said is kept as debug lines.
class StderrCapture {
public:
    StderrCapture() {
        // Text still buffered belongs to the real stderr, so it goes out before the switch.
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        // Without both the file and the saved descriptor stderr is left as it is, since it could
        // not be captured or put back.
        if (file_ && saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        // Pushes the last captured text into the temporary file before the descriptor is put back.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        if (!file_) return;
        // The stream shares its file offset with the redirected stderr, which left it at the end
        // of the text.
        std::rewind(file_);
        // A line longer than 511 characters is read in pieces and gives several debug lines.
        char line[512];
        while (std::fgets(line, sizeof line, file_)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (!text.empty()) log::debug("audio device: " + text);
        }
        std::fclose(file_);
    }
    // A copy would restore and close the same descriptor and file twice.
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

std::vector<ALshort> to_pcm16(const std::vector<float>& samples) {
    std::vector<ALshort> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        // Clamping comes first because a louder sample would not fit in 16 bits: 1.5 becomes
        // 32767, -1 becomes -32767 and 0.5 becomes 16384.
        const float c = std::clamp(s, -1.0f, 1.0f);
        return static_cast<ALshort>(std::lround(c * 32767.0f));
    });
    return out;
}

}  // namespace

// Owns the device, the context and all that lives in it. Its destructor copes with a half-opened
// state, so the factories can return null at any step and leave the clean-up to it.
struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rate = 44100;
    bool has_radius = false;
    LPALCRENDERSAMPLESSOFT render_samples = nullptr;
    // Both stay null without the deferred updates extension; changes then take effect as they are
    // made.
    LPALDEFERUPDATESSOFT defer = nullptr;
    LPALPROCESSUPDATESSOFT process = nullptr;
    std::unordered_map<VoiceId, Voice> voices;
    // Sources of stopped voices, already stopped, without a buffer and set up as
    // listener-relative.
    std::vector<ALuint> free_sources;
    std::unordered_map<std::uint64_t, Buffer> buffers;
    VoiceId next_voice = 0;
    int frames_since_sweep = 0;
    // Never reset, so a full set of voices is logged once per backend.
    bool warned_full = false;

    ~Impl() {
        if (context) {
            use();
            // Detaches the buffers first, because OpenAL refuses to delete a buffer that a source
            // still uses.
            for (auto& [id, v] : voices) release(v.source);
            if (!free_sources.empty())
                alDeleteSources(static_cast<ALsizei>(free_sources.size()), free_sources.data());
            for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.id);
            // A context must not be current when it is destroyed, and must be gone before its
            // device is closed.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Takes a zero-ended list of key and value pairs. On failure a created context stays in the
    // field for the destructor.
    bool make_context(const std::vector<ALCint>& attributes) {
        context = alcCreateContext(device, attributes.data());
        if (!context || !alcMakeContextCurrent(context)) return false;
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.0f);
        has_radius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
        if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
            defer = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
            process =
                reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        }
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        // The device may not run at the rate asked for, so the rate it reports wins.
        if (frequency > 0) rate = frequency;
        return true;
    }

    // Returns the clip's cached buffer or uploads it now; 0 means the upload failed, and nothing
    // is cached, so a later start tries again.
    ALuint buffer_for(const AudioClipPtr& clip) {
        auto it = buffers.find(clip->id());
        if (it != buffers.end()) return it->second.id;
        // OpenAL keeps an error until it is read; an old one would be blamed on this upload.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        const std::vector<ALshort> pcm = to_pcm16(clip->samples());
        // The data goes up as mono because OpenAL pans only mono buffers. It is copied, so the
        // local samples may go.
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->sample_rate());
        if (alGetError() != AL_NO_ERROR) {
            log::warning("audio: could not upload the clip \"" + clip->name() + "\"");
            if (id) alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip->id()] = Buffer{clip, id};
        return id;
    }

    ALuint take_source() {
        if (!free_sources.empty()) {
            const ALuint s = free_sources.back();
            free_sources.pop_back();
            return s;
        }
        // With no free source, each one made belongs to a live voice, so this caps the sources
        // too: with 255 voices playing, the next start gets 0.
        if (voices.size() >= kMaxVoices) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        return s;
    }

    // The stop must come first, since OpenAL rejects a buffer change on a playing or paused
    // source.
    void release(ALuint s) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }

    // Sends what differs from `was` (everything when `all`): most voices change only their
    // gain, pitch or position from one frame to the next.
    void apply(ALuint s, const VoiceMix& m, const VoiceMix& was, bool all) {
        if (all || m.gain != was.gain) alSourcef(s, AL_GAIN, std::max(0.0f, m.gain));
        if (all || m.pitch != was.pitch)
            alSourcef(s, AL_PITCH, std::clamp(m.pitch, kMinPitch, kMaxPitch));
        if (all || m.loop != was.loop) alSourcei(s, AL_LOOPING, m.loop ? AL_TRUE : AL_FALSE);
        // Position and spread are sent as a pair because the radius depends on both.
        if (!all && m.position == was.position && m.spread == was.spread) return;
        const float spread = std::clamp(m.spread, 0.0f, 1.0f);
        const float distance = glm::length(m.position);
        // A sound heard from all round sits on the listener; a partly spread one keeps its
        // direction but widens (the radius grows towards its distance).
        if (spread >= 1.0f || distance <= 1e-4f) {
            alSource3f(s, AL_POSITION, 0, 0, 0);
            // Clears a radius left by an earlier position or by the source's previous voice.
            if (has_radius) alSourcef(s, AL_SOURCE_RADIUS, 0.0f);
            return;
        }
        // Our Z looks ahead; OpenAL's listener looks down -Z.
        alSource3f(s, AL_POSITION, m.position.x, m.position.y, -m.position.z);
        // A spread of 0.5 at distance 10 gives a radius of 5.
        if (has_radius) alSourcef(s, AL_SOURCE_RADIUS, spread * distance);
    }

    // Several devices may be open at once (a test's loopback beside the game's device); every
    // call goes to this one's context.
    void use() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // A deleted buffer has no source attached: a voice keeps its clip alive, and stop detaches the
    // buffer before dropping the voice.
    void sweep() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type that unique_ptr can delete.
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_device(std::string* why) {
    auto impl = std::make_unique<Impl>();
    {
        // Lives only for this block, so stderr is back before the result is looked at.
        StderrCapture quiet;
        impl->device = alcOpenDevice(nullptr);
    }
    if (!impl->device) {
        if (why) *why = "no sound device could be opened";
        return nullptr;
    }
    const std::vector<ALCint> attributes{ALC_MONO_SOURCES, kMaxVoices, 0};
    if (!impl->make_context(attributes)) {
        if (why) *why = "the sound device gave no context";
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_loopback(int sample_rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->render_samples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Extension functions are looked up at run time, and loopback is of no use without both.
    if (!open || !impl->render_samples) return nullptr;
    impl->device = open(nullptr);
    if (!impl->device) return nullptr;
    impl->loopback = true;
    impl->rate = sample_rate;
    // Plain stereo with no head-related filtering and no output limiter: what is rendered is
    // the mix itself, so levels can be measured.
    const std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,
                                         sample_rate,
                                         ALC_HRTF_SOFT,
                                         ALC_FALSE,
                                         ALC_OUTPUT_LIMITER_SOFT,
                                         ALC_FALSE,
                                         ALC_MONO_SOURCES,
                                         kMaxVoices,
                                         0};
    if (!impl->make_context(attributes)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::string_view OpenAlBackend::kind() const { return impl_->loopback ? "loopback" : "device"; }

VoiceId OpenAlBackend::start(const AudioClipPtr& clip, double offset, const VoiceMix& mix) {
    if (!clip || clip->frames() == 0) return 0;
    impl_->use();
    const ALuint buffer = impl_->buffer_for(clip);
    if (!buffer) return 0;
    const ALuint s = impl_->take_source();
    if (!s) {
        if (!impl_->warned_full) log::warning("audio: every voice is in use; a sound is not heard");
        impl_->warned_full = true;
        return 0;
    }
    // The buffer goes on before the offset, which is a position within it.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    // With everything sent, the previous mix does not matter, so the same one fills both places.
    impl_->apply(s, mix, mix, true);
    alSourcef(s, AL_SEC_OFFSET, static_cast<float>(std::max(0.0, offset)));
    if (!mix.held) alSourcePlay(s);
    VoiceId id = ++impl_->next_voice;
    // Zero reports failure to the caller, so a wrapped counter skips it.
    if (id == 0) id = ++impl_->next_voice;
    impl_->voices[id] = Voice{s, clip, mix};
    return id;
}

void OpenAlBackend::update(VoiceId voice, const VoiceMix& mix) {
    auto it = impl_->voices.find(voice);
    // Unknown or stopped ids are ignored, and an unchanged mix costs no OpenAL call.
    if (it == impl_->voices.end() || it->second.mix == mix) return;
    Voice& v = it->second;
    impl_->use();
    impl_->apply(v.source, mix, v.mix, false);
    if (mix.held != v.mix.held) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A voice that ran out by itself stays quiet: playing it again would start it over.
        if (mix.held && state == AL_PLAYING) alSourcePause(v.source);
        if (!mix.held && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v.source);
    }
    // Stored last, because the comparisons above need the old mix.
    v.mix = mix;
}

void OpenAlBackend::stop(VoiceId voice) {
    auto it = impl_->voices.find(voice);
    // A second stop of the same id ends here, so a source cannot enter the free list twice and be
    // shared by two voices.
    if (it == impl_->voices.end()) return;
    impl_->use();
    impl_->release(it->second.source);
    impl_->free_sources.push_back(it->second.source);
    impl_->voices.erase(it);
}

void OpenAlBackend::set_master_gain(float gain) {
    impl_->use();
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlBackend::begin_changes() {
    impl_->use();
    if (impl_->defer) impl_->defer();
}

void OpenAlBackend::end_changes() {
    impl_->use();
    if (impl_->process) impl_->process();
    // Counts calls, one per frame: at 60 frames a second the sweep runs every two seconds.
    if (++impl_->frames_since_sweep < kSweepFrames) return;
    impl_->frames_since_sweep = 0;
    impl_->sweep();
}

int OpenAlBackend::voice_count() const { return static_cast<int>(impl_->voices.size()); }

int OpenAlBackend::sample_rate() const { return impl_->rate; }

void OpenAlBackend::render(std::span<float> out) {
    if (!impl_->loopback || out.size() < 2) return;
    impl_->use();
    // Two floats make one stereo frame, so a span of 1025 gets 512 frames and its last float is
    // left untouched.
    impl_->render_samples(impl_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

int OpenAlBackend::buffer_count() const {
    impl_->use();
    // Sweeps first, so clips that have just gone are not counted.
    impl_->sweep();
    return static_cast<int>(impl_->buffers.size());
}

}  // namespace engine
