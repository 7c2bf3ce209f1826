#pragma once
// A sound source on a node.
//
// The engine owns what a source is doing: whether it plays and where it is in its clip are
// worked out here from the clip's length and the pitch, so a silent headless run, the loopback
// device and a real device all agree, and game code can rely on is_playing() and time().
//
// Time: a source advances in unscaled time (the frame time before the time scale), since a
// player still hears the music and the engines in a paused race; pausing the listener is what
// silences and holds everything. Each frame a playing source moves on by frame time x pitch at
// the start of the frame, so a clip played in a frame is at 0 until the next one. A clip that
// does not loop ends once its time reaches its length (length / pitch seconds after play()).
// Pitch 0 keeps a source playing silently with its time held.
//
// Heard gain: volume (0 when muted) x the roll-off at the listener's distance d, blended by
// spatial_blend from 1 (2D) to the roll-off (3D). The roll-off is inverse distance, clamped:
// min_distance / clamp(d, min_distance, max_distance), so it is 1 inside the minimum distance
// and stays at min/max beyond the maximum. The Doppler shift scales the pitch by
// (c + k * listener speed towards the source) / (c - k * source speed towards the listener),
// with c = 343.3 m/s and k = doppler_level x spatial_blend.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class AudioSystem;
class AudioHighPassFilter;
struct ListenerFrame;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// The clip play() plays. Setting another clip stops the clip that plays (not one-shots).
    const AudioClipPtr& clip() const { return clip_; }
    void set_clip(AudioClipPtr clip);
    /// 0..1 (clamped).
    float volume() const { return volume_; }
    void set_volume(float volume);
    /// Playback rate, 0..3 (clamped); 0 plays silently with time held.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    /// Silences the source; its time goes on.
    bool mute() const { return mute_; }
    void set_mute(bool mute) { mute_ = mute; }
    /// Within this distance the roll-off is 1 (at least 0).
    float min_distance() const { return min_distance_; }
    void set_min_distance(float metres);
    /// Beyond this distance the roll-off stops falling (never below min_distance).
    float max_distance() const { return max_distance_; }
    void set_max_distance(float metres);
    /// How strongly motion shifts the pitch, 0..5 (1 is natural).
    float doppler_level() const { return doppler_level_; }
    void set_doppler_level(float level);
    /// 0: a 2D sound (no roll-off, no direction, no Doppler); 1: a point in the world.
    float spatial_blend() const { return spatial_blend_; }
    void set_spatial_blend(float blend);
    /// Plays the clip each time the source is switched on (its node shown, or the component
    /// switched on), the first time included. Off by default: a source made at run time plays
    /// only when told. Set it before the source wakes (while the scene is built).
    bool play_on_wake() const { return play_on_wake_; }
    void set_play_on_wake(bool on) { play_on_wake_ = on; }
    /// Destroys the source's node once it has played and nothing plays any more (at the start
    /// of the frame after; at once when there was no clip to play).
    bool remove_node_when_finished() const { return remove_when_finished_; }
    void set_remove_node_when_finished(bool on) { remove_when_finished_ = on; }

    /// Plays the clip from the start (again, when it plays). Nothing happens on a switched-off
    /// source or one whose node is hidden.
    void play();
    /// Stops the clip and every one-shot; time goes back to 0.
    void stop();
    /// Holds the clip and its one-shots where they are; unpause() goes on from there.
    void pause();
    void unpause();
    /// Plays `clip` once over whatever else plays, at volume x `volume_scale` (0..1). Several
    /// may overlap; each ends by itself. Stopped by stop().
    void play_one_shot(AudioClipPtr clip, float volume_scale = 1);
    /// The clip or a one-shot plays (also while silent: muted, pitch 0, listener paused).
    bool is_playing() const;
    /// Where the clip is, in seconds of the clip (0 while stopped).
    double time() const { return time_; }
    /// Moves to `seconds` of the clip (clamped to its length).
    void set_time(double seconds);
    /// One-shots under way.
    int one_shot_count() const { return static_cast<int>(one_shots_.size()); }

    /// Plays `clip` once from a new node at `position`: a 3D source (distances 1..500) whose
    /// node is destroyed when the clip ends. Returns the source (null without a clip).
    static AudioSource* play_clip_at_point(AudioClipPtr clip, const Vec3& position,
                                           float volume = 1);

    /// The inverse-distance-clamped roll-off at `distance` for these distances.
    static float roll_off(float distance, float min_distance, float max_distance);

    void on_wake() override;
    void on_switch_on() override;
    void on_switch_off() override;
    void on_destroy() override;

private:
    friend class AudioSystem;
    friend class AudioHighPassFilter;

    struct OneShot {
        AudioClipPtr clip;
        float volume_scale = 1;
        double time = 0;
        VoiceId voice = 0;
    };
    struct MainVoice {
        VoiceId id = 0;
        std::uint64_t clip_id = 0;  // the copy it plays (filtered or not)
        unsigned generation = 0;
    };

    // Called by the audio system: at the start of a frame, and when the frame's poses are set.
    void advance(double dt, AudioBackend& backend);
    void sync(AudioBackend& backend, const ListenerFrame& listener, double dt);
    void release_voices(AudioBackend& backend);
    VoiceMix work_out_mix(const ListenerFrame& listener, double dt);
    AudioClipPtr heard_clip(const AudioClipPtr& clip, bool looping);
    void sync_main(AudioBackend& backend, const VoiceMix& mix, bool heard_mix);
    void sync_one_shots(AudioBackend& backend, const VoiceMix& mix, bool heard_mix);

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float min_distance_ = 1;
    float max_distance_ = 500;
    float doppler_level_ = 1;
    float spatial_blend_ = 0;
    bool play_on_wake_ = false;
    bool remove_when_finished_ = false;

    bool playing_ = false;
    bool paused_ = false;
    bool armed_ = false;  // played since it was made: removal may follow
    double time_ = 0;
    unsigned generation_ = 0;  // bumped by every jump of the clip's time
    std::vector<OneShot> one_shots_;
    MainVoice voice_;
    Vec3 last_position_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    bool has_last_position_ = false;
    AudioSystem* system_ = nullptr;
    Ref<AudioHighPassFilter> filter_;
};

}  // namespace engine
