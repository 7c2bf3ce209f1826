/*
 * Drives one car lamp. on_first_frame gathers the light and, where wanted, a projector and the
 * indicator sound. Each frame on_frame asks Target for a brightness, which it picks by lamp type
 * from the car's state, and eases the light towards it. Indicator lamps share the car's
 * indicatorTimer and one sound source, so they blink and tick together.
 */
#include "game/player_car/Olvex_Light.h"

#include <cstring>

#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_CreateAudioSource.h"

using Indicators = Olvex_CarControllerV3::IndicatorsOn;

void Olvex_Light::on_first_frame() {
    if (!carController) carController = get_component_in_parent<Olvex_CarControllerV3>();
    if (!_light) _light = get_component<engine::Light>();
    if (_light) {
        _light->set_enabled(true);
        if (Settings().useLightsAsVertexLights) {
            _light->render_mode = engine::LightRenderMode::ForceVertex;
            _light->culling_mask = 0;
        } else {
            _light->render_mode = engine::LightRenderMode::ForcePixel;
        }
    }
    if (Settings().useLightProjectorForLightingEffect) MakeProjector();
    if (lightType == LightType::Indicator) MakeIndicatorSound();
}

// Takes the projector already set, then one on this node, then an instance of the settings'
// template; with none of these the lamp goes without.
void Olvex_Light::MakeProjector() {
    if (!projector) projector = get_component<engine::Projector>();
    if (!projector && Settings().projector) {
        engine::Node* made = engine::instantiate(Settings().projector, &node());
        if (made) projector = made->get_component<engine::Projector>();
    }
    engine::Projector* p = projector.get();
    if (!p) return;
    p->ignore_layers = static_cast<std::uint32_t>(Settings().projectorIgnoreLayer);
    if (lightType != LightType::HeadLight) {
        // Both cases pitch the pool by 20 degrees; a lamp behind the car's origin is also turned
        // round to face backwards. Head lights keep the projector's own rotation.
        const bool front = LocalZ() > 0;
        p->node().transform().set_local_euler_angles(front ? engine::Vec3(20, 0, 0)
                                                           : engine::Vec3(20, 180, 0));
    }
    // Each lamp dims its own pool.
    if (p->material) p->material = std::make_shared<engine::Material>(*p->material);
}

void Olvex_Light::MakeIndicatorSound() {
    Olvex_CarControllerV3* car = carController.get();
    if (!car) return;
    // The first indicator to get here makes the source and the others find it by this path, which
    // must match the holder and source names used when it is made.
    if (engine::Node* shared =
            car->node().find_child("All Audio Sources/Indicator Sound AudioSource")) {
        indicatorSound = shared->get_component<engine::AudioSource>();
        if (indicatorSound) return;
    }
    indicatorSound =
        Olvex_CreateAudioSource::NewAudioSource(car->node(), "Indicator Sound AudioSource", 1, 3, 1,
                                                Settings().indicatorClip, false, false, false);
}

// Measured in the car's space, so parents between lamp and car don't matter. Without a car the
// lamp's own local position stands in.
float Olvex_Light::LocalZ() const {
    const Olvex_CarControllerV3* car = carController.get();
    if (!car) return node().transform().local_position().z;
    return car->node().transform().inverse_transform_point(node().transform().position()).z;
}

float Olvex_Light::SideX() const {
    const Olvex_CarControllerV3* car = carController.get();
    if (!car) return node().transform().local_position().x;
    return car->node().transform().inverse_transform_point(node().transform().position()).x;
}

// Needs a car, which Target has checked. High beam wins when both are on. With both off the beam
// keeps its last shape and only the brightness target drops to 0.
float Olvex_Light::HeadLightTarget() {
    Olvex_CarControllerV3& car = *carController;
    engine::Light* l = _light.get();
    auto aim = [&](float range, float spot, float pitch) {
        if (!l) return;
        l->range = range;
        l->spot_angle = spot;
        AimBeam(pitch);
    };
    if (car.highBeamHeadLightsOn) {
        aim(200, 45, 0);
        return 1;
    }
    if (car.lowBeamHeadLightsOn) {
        aim(50, 90, 10);
        return 0.6f;
    }
    return 0;
}

namespace {

bool same_bits(const engine::Quat& a, const engine::Quat& b) {
    // Compares bytes, not numbers: 0 and -0 count as different, while a NaN matches an identical
    // NaN.
    return std::memcmp(&a, &b, sizeof(engine::Quat)) == 0;
}

}  // namespace

// A lit head lamp is aimed every frame, through its angles and back. The aim is nearly always
// the one it has: once a rotation read gave itself back for this pitch, the same rotation and
// pitch are left as they are, without the trigonometry.
void Olvex_Light::AimBeam(float pitch) {
    engine::Transform& t = node().transform();
    const engine::Quat now = t.local_rotation();
    // Skipping needs a write that changed nothing. The first aim may turn the lamp, so aimTo_
    // differs from aimFrom_; the next frame aims again, and if the rotation comes back the same,
    // later frames return here. A new pitch, or a rotation set from elsewhere, breaks the match
    // and the lamp is aimed afresh.
    if (aimKnown_ && pitch == aimPitch_ && same_bits(now, aimFrom_) && same_bits(now, aimTo_))
        return;
    const engine::Vec3 e = t.local_euler_angles();
    t.set_local_euler_angles({pitch, e.y, e.z});
    aimFrom_ = now;
    aimTo_ = t.local_rotation();
    aimPitch_ = pitch;
    aimKnown_ = true;
}

// Works on the car's shared timer, which it resets but does not advance. A lamp on the signalled
// side is lit below 0.5 and dark from there to 1: at 0.3 the target is 1, at 0.7 it is 0.
float Olvex_Light::IndicatorTarget() {
    Olvex_CarControllerV3& car = *carController;
    if (car.indicatorsOn == Indicators::Off) {
        car.indicatorTimer = 0;
        return 0;
    }
    const float x = SideX();
    // Positive x is the right side; a lamp exactly on the centre line blinks for either.
    const bool lit = car.indicatorsOn == Indicators::All ||
                     (car.indicatorsOn == Indicators::Right && x >= 0) ||
                     (car.indicatorsOn == Indicators::Left && x <= 0);
    float target = 0;
    if (lit) {
        engine::AudioSource* tick = indicatorSound.get();
        if (car.indicatorTimer < 0.5f) {
            // The tick starts only at the head of the lit half, and the playing check stops lamps
            // that share the source from restarting it.
            if (tick && car.indicatorTimer <= 0.05f && !tick->is_playing()) tick->play();
            target = 1;
        } else if (tick) {
            tick->stop();
        }
    }
    // Outside the lit branch, so a lamp on the other side can also restart the cycle.
    if (car.indicatorTimer >= 1) car.indicatorTimer = 0;
    return target;
}

float Olvex_Light::Target() {
    Olvex_CarControllerV3* car = carController.get();
    if (!car) return 0;
    indicatorsOn = static_cast<int>(car->indicatorsOn);
    switch (lightType) {
        case LightType::HeadLight: return HeadLightTarget();
        case LightType::BrakeLight: {
            const bool braking = car->_brakeInput() >= 0.1f;
            // With low beam on, the brake lamp doubles as a tail light: 0.3 at rest and 1 under
            // braking, instead of 0 and 1.
            if (!car->lowBeamHeadLightsOn) return braking ? 1.0f : 0.0f;
            return braking ? 1.0f : 0.3f;
        }
        case LightType::ReverseLight: return car->direction == -1 ? 1.0f : 0.0f;
        case LightType::Indicator: return IndicatorTarget();
    }
    return 0;
}

void Olvex_Light::on_frame() {
    engine::Light* l = _light.get();
    if (!l || !carController) return;
    const float target = Target();
    // A larger inertia means a faster change. At inertia 1 and a 0.02 s frame the fraction is 0.4,
    // so a lamp going from 0 to 1 reads 0.4, then 0.64.
    const float t = static_cast<float>(engine::Time::delta()) * inertia * 20;
    l->intensity = engine::math::lerp(l->intensity, target, t);
    // Follows the light's enabled flag, not its intensity.
    if (projector) projector->set_enabled(l->enabled());
}
