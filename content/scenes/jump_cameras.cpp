/*
 * Finds the jump triggers of a level tree by node name and gives each a SwitchCamera, an audio
 * source and a hidden camera of its own that looks at the car. The triggers are all gathered
 * before the first is wired, so the search never walks a tree that is being changed.
 */
#include "content/scenes/jump_cameras.h"

#include <string_view>
#include <vector>

#include "content/levels/course_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/render/camera.h"
#include "game/race/LookPlayer.h"
#include "game/race/SwitchCamera.h"

namespace content {
namespace {

// Goes depth first and carries on below a match, so a trigger nested in another is found too.
void collect(engine::Node& n, std::string_view name, std::vector<engine::Node*>& out) {
    if (n.name() == name) out.push_back(&n);
    for (int i = 0; i < n.child_count(); ++i) collect(*n.child(i), name, out);
}

// Beside the ramp's end, above the road, hidden until a take-off.
engine::Node& jump_camera(engine::Node& trigger, engine::Node& car) {
    engine::Node& cam = engine::create_node("Hurdle Camera", &trigger);
    // Local to the trigger, so the camera keeps its place beside the ramp whichever way the ramp
    // is turned.
    cam.transform().set_local_position({14, 5, 6});
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = 55;
    camera.far_clip = 1500;
    auto& look = cam.add_component<LookPlayer>();
    look.lookAtPoint = &car;
    look.offset = {0, 1, 0};
    cam.set_active(false);
    return cam;
}

}  // namespace

void wire_jump_cameras(engine::Node& levels, engine::Node& chase, engine::Node& car) {
    std::vector<engine::Node*> triggers;
    collect(levels, kJumpTriggerName, triggers);
    for (engine::Node* trigger : triggers) {
        auto& jump = trigger->add_component<SwitchCamera>();
        jump.OlvexCamera = &chase;
        jump.hurdleCamera = &jump_camera(*trigger, car);
        // A roar with the gas held, a whoosh without.
        jump.sounds = {engine::clip_synth::engine_loop("Jump Gas", 90, 0.6f),
                       engine::clip_synth::engine_idle("Jump Coast", 60)};
        trigger->add_component<engine::AudioSource>();
    }
}

}  // namespace content
