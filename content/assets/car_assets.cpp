/*
 * Fills the engine's asset registry with what the cars need, stored under string names: ground
 * friction, puff, spark and skid-mark templates, synthesised sounds and two tuning assets. Physic
 * materials go in as finished objects, while clips and tuning assets go in as factories that do
 * their work when run. The two tuning factories pull the other items back out by name, so a name
 * has to be spelt the same where it is registered and where it is looked up. The settings also
 * take the chassis joint template, which car_lights.cpp registers, so that registration has to
 * come before the settings factory runs.
 */
#include "content/assets/car_assets.h"

#include "engine/audio/clip_synth.h"
#include "engine/core/engine.h"
#include "engine/physics/physic_material.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player_car/Olvex_GroundMaterials.h"
#include "game/player_car/Olvex_Settings.h"
#include "game/player_car/Olvex_Skidmarks.h"

namespace content {
namespace {

using engine::Vec4;

// Sticking and sliding friction get the same value, so a resting body meets no extra grip before
// it starts to slide.
std::shared_ptr<engine::PhysicMaterial> material(const char* name, float friction) {
    auto m = std::make_shared<engine::PhysicMaterial>();
    m->name = name;
    m->dynamic_friction = friction;
    m->static_friction = friction;
    return m;
}

// Tyre smoke or dust: a soft puff that rises and fades, emission off until a wheel slips.
engine::Template::Builder smoke(Vec4 color, float rate) {
    // Colour and rate are captured by value because the builder runs after smoke() has returned
    // and its parameters are gone.
    return [color, rate](engine::Node& root) {
        auto& ps = root.add_component<engine::ParticleSystem>();
        ps.emission_enabled = false;
        ps.rate_over_time = rate;
        ps.start_lifetime = {0.6f, 1.2f};
        ps.start_speed = {0.3f, 0.9f};
        ps.start_size = {0.3f, 0.6f};
        ps.start_color = engine::ColorRange(color);
        // The start alpha is multiplied down to zero over a puff's life, so asphalt smoke goes
        // from 0.35 to 0 while a size of 0.3 to 0.6 grows to 0.75 to 1.5.
        ps.end_color_multiplier = Vec4(1, 1, 1, 0);
        ps.end_size_multiplier = 2.5f;
        // Puffs stay where they were born instead of being dragged along with the moving car.
        ps.world_space = true;
        ps.shape_radius = 0.2f;
    };
}

// Contact sparks: a short hot burst at a hit point, idle until the car plays it.
void sparks(engine::Node& root) {
    auto& ps = root.add_component<engine::ParticleSystem>();
    ps.emission_enabled = false;
    ps.play_on_wake = false;
    ps.looping = false;
    ps.duration = 0.3f;
    // At 120 a second over a duration of 0.3 seconds, one burst comes to about 36 sparks.
    ps.rate_over_time = 120;
    ps.start_lifetime = {0.15f, 0.35f};
    ps.start_speed = {2.0f, 5.0f};
    ps.start_size = {0.04f, 0.08f};
    ps.start_color = engine::ColorRange(Vec4(1, 0.75f, 0.3f, 1));
    ps.end_color_multiplier = Vec4(1, 0.4f, 0.1f, 0);
    ps.world_space = true;
    ps.shape_radius = 0.05f;
}

// The filter is added without a mesh, so a fresh instance has nothing to draw until one is
// assigned.
void skidmarks(engine::Node& root) {
    root.add_component<engine::MeshFilter>();
    auto mat = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTransparent, "Skid");
    mat->color = Vec4(1, 1, 1, 0.8f);
    root.add_component<engine::MeshRenderer>(mat);
    root.add_component<Olvex_Skidmarks>();
}

// Registers a clip that `make` builds under the same name. The factory keeps the bare `name`
// pointer and no copy of the text, so pass a string literal or something else that lives as long
// as the registry.
template <class F>
void clip(engine::Assets& a, const char* name, F make) {
    a.add_factory<engine::AudioClip>(name, [name, make] { return make(name); });
}

}  // namespace

// Finds what register_car_assets has put in the registry, so it depends on that having run first.
std::shared_ptr<engine::PhysicMaterial> ground(const char* name) {
    return engine::assets::load<engine::PhysicMaterial>(name);
}

void register_car_assets(engine::Engine& engine) {
    engine::Assets& a = engine.assets();
    // These frictions belong to the physic materials alone. The tyres' stiffness on each ground is
    // set separately in the ground table below, so retuning a surface may mean touching both.
    a.add<engine::PhysicMaterial>(kAsphalt, material(kAsphalt, 0.9f));
    a.add<engine::PhysicMaterial>(kGrass, material(kGrass, 0.6f));
    a.add<engine::PhysicMaterial>(kSand, material(kSand, 0.5f));
    a.add<engine::PhysicMaterial>(kMud, material(kMud, 0.4f));
    a.add<engine::PhysicMaterial>(kTerrainGround, material(kTerrainGround, 0.6f));

    a.add_template("Particles/Smoke Asphalt", smoke({0.85f, 0.85f, 0.85f, 0.35f}, 12));
    a.add_template("Particles/Smoke Grass", smoke({0.45f, 0.5f, 0.3f, 0.3f}, 10));
    a.add_template("Particles/Dust Sand", smoke({0.85f, 0.72f, 0.5f, 0.45f}, 16));
    a.add_template("Particles/Splash Mud", smoke({0.35f, 0.25f, 0.15f, 0.5f}, 12));
    a.add_template("OlvexAssets/Skidmarks", skidmarks);
    a.add_template("Particles/Contact Sparks", sparks);

    namespace synth = engine::clip_synth;
    clip(a, "Clips/Skid Asphalt", [](const char* n) { return synth::skid(n, 3); });
    // One dirt clip serves grass, sand and mud in the ground table below.
    clip(a, "Clips/Skid Dirt", [](const char* n) { return synth::skid(n, 13); });
    clip(a, "Clips/Wind", [](const char* n) { return synth::wind(n); });
    clip(a, "Clips/Brake", [](const char* n) { return synth::brake_squeal(n); });
    clip(a, "Clips/Reverse", [](const char* n) { return synth::whine(n, 700); });
    clip(a, "Clips/NOS", [](const char* n) { return synth::whine(n, 1400, 16); });
    clip(a, "Clips/Turbo", [](const char* n) { return synth::whine(n, 2200, 17); });
    clip(a, "Clips/Blow Off", [](const char* n) { return synth::puff(n); });
    clip(a, "Clips/Gear Shift", [](const char* n) { return synth::click(n, 900); });
    clip(a, "Clips/Indicator", [](const char* n) { return synth::click(n, 2500); });
    clip(a, "Clips/Crash 1", [](const char* n) { return synth::crash(n, 7); });
    clip(a, "Clips/Crash 2", [](const char* n) { return synth::crash(n, 21); });
    clip(a, "Clips/Engine Start", [](const char* n) { return synth::engine_start(n); });

    // A factory and not a ready object, because the templates and clips it gathers need only exist
    // by the time it runs. It holds `a` by reference, which is the registry the factory itself is
    // stored in.
    a.add_factory<Olvex_Settings>(Olvex_Settings::kAssetName, [&a] {
        auto s = std::make_shared<Olvex_Settings>();
        s->controllerType = Olvex_Settings::ControllerType::Mobile;
        s->behaviorType = Olvex_Settings::BehaviorType::Racing;
        s->skidmarksManager = a.get_template("OlvexAssets/Skidmarks");
        s->contactParticles = a.get_template("Particles/Contact Sparks");
        auto load = [](const char* n) { return engine::assets::load<engine::AudioClip>(n); };
        s->gearShiftingClips = {load("Clips/Gear Shift")};
        s->crashClips = {load("Clips/Crash 1"), load("Clips/Crash 2")};
        s->reversingClip = load("Clips/Reverse");
        s->windClip = load("Clips/Wind");
        s->brakeClip = load("Clips/Brake");
        s->indicatorClip = load("Clips/Indicator");
        s->NOSClip = load("Clips/NOS");
        s->turboClip = load("Clips/Turbo");
        s->blowoutClip = {load("Clips/Blow Off")};
        // Uses the same clip as the line above, so a change to that sound is heard in both
        // effects.
        s->exhaustFlameClips = {load("Clips/Blow Off")};
        // The lamps light the road per pixel; the body leans on its own (the sprung joint's
        // extra body would change how the tuned cars drive).
        s->useLightsAsVertexLights = false;
        s->dontUseChassisJoint = true;
        s->chassisJoint = a.get_template("OlvexAssets/Chassis Joint");
        return s;
    });

    a.add_factory<Olvex_GroundMaterials>(Olvex_GroundMaterials::kAssetName, [&a] {
        auto g = std::make_shared<Olvex_GroundMaterials>();
        // Builds one row of the table, turning names into the registered material, particle
        // template and sound.
        auto entry = [&](const char* mat, float fwd, float side, float slip, float damp,
                         const char* particles, const char* sound) {
            GroundMaterialFrictions f;
            f.groundMaterial = ground(mat);
            f.forwardStiffness = fwd;
            f.sidewaysStiffness = side;
            f.slip = slip;
            f.damp = damp;
            f.groundParticles = a.get_template(particles);
            f.groundSound = engine::assets::load<engine::AudioClip>(sound);
            return f;
        };
        // Entry 0 is also the default ground.
        g->frictions = {
            entry(kAsphalt, 1.0f, 1.0f, 0.25f, 1.0f, "Particles/Smoke Asphalt",
                  "Clips/Skid Asphalt"),
            entry(kGrass, 0.8f, 0.75f, 0.4f, 1.5f, "Particles/Smoke Grass", "Clips/Skid Dirt"),
            entry(kSand, 0.7f, 0.65f, 0.3f, 3.0f, "Particles/Dust Sand", "Clips/Skid Dirt"),
            entry(kMud, 0.55f, 0.5f, 0.25f, 6.0f, "Particles/Splash Mud", "Clips/Skid Dirt"),
        };
        g->useTerrainSplatMapForGroundFrictions = true;
        g->terrainPhysicMaterial = ground(kTerrainGround);
        // Position is the splat layer, value is the row in `frictions`. Layer 2 is kSplatMud and
        // holds 3, and row 3 above is mud; layer 3 is asphalt and holds 0. Reordering either the
        // rows or the SplatLayer enum means rewriting this list.
        g->terrainSplatMapIndex = {1, 2, 3, 0};  // grass, sand, mud, asphalt layers
        return g;
    });
}

}  // namespace content
