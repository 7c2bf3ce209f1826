#pragma once
// One lamp of a car: a head light (low and high beam), a brake light, a reverse light or an
// indicator. Its intensity eases towards the target its car's state gives it every frame, by
// `inertia`; indicators blink once a second on the side the car's indicators name, with a tick.
// With the settings' light projectors, a light pool follows the lamp's on state.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_CarControllerV3;

class Olvex_Light : public engine::Component {
public:
    enum class LightType { HeadLight, BrakeLight, ReverseLight, Indicator };

    engine::Ref<Olvex_CarControllerV3> carController;
    engine::Ref<engine::Light> _light;
    engine::Ref<engine::Projector> projector;
    LightType lightType = LightType::HeadLight;
    float inertia = 1;
    int indicatorsOn = 0;  // the car's, as its enum's value
    engine::Ref<engine::AudioSource> indicatorSound;

    /// The intensity this lamp eases towards now (and, for a head light, its beam's shape);
    /// runs the indicator's blink clock and tick as the frame does.
    float Target();

    void on_first_frame() override;
    void on_frame() override;

private:
    Olvex_Settings& Settings() { return Olvex_Settings::Cached(settings_); }
    void MakeProjector();
    void MakeIndicatorSound();
    /// The lamp's side of the car: its x in the car's own space.
    float SideX() const;
    float LocalZ() const;
    float HeadLightTarget();
    float IndicatorTarget();
    /// Tilts the lamp to `pitch` degrees, keeping its own turn about y and z.
    void AimBeam(float pitch);

    std::shared_ptr<Olvex_Settings> settings_;
    // The last rotation the beam's aim read, the pitch it was given and the rotation that gave.
    engine::Quat aimFrom_{1, 0, 0, 0};
    engine::Quat aimTo_{1, 0, 0, 0};
    float aimPitch_ = 0;
    bool aimKnown_ = false;
};
