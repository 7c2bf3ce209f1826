// Game-visible state never depends on whether frames are drawn: the demo scene run with the
// null backend and drawn offscreen every frame ends in the same state.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/scene.h"
#include "engine/render/animation_player.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/demo_scene.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace engine;

// Writes the scene's state as text, so that two runs can be compared with one string comparison
// and a failure shows which node differs. The main camera is used without a null check, so the
// scene must have one.
std::string describe_state(Renderer& renderer) {
    std::ostringstream out;
    // Nine significant digits are enough to tell any two different floats apart, so even a
    // last-bit drift between the runs shows.
    out.precision(9);
    Engine::current().world().for_each_node(true, [&](Node& n) {
        const Vec3 p = n.transform().position();
        const Quat q = n.transform().rotation();
        out << n.path() << " " << p.x << "," << p.y << "," << p.z << " " << q.w << "," << q.x << ","
            << q.y << "," << q.z << "\n";
        if (auto* r = n.get_component<MeshRenderer>())
            out << "  visible " << r->is_visible() << " centre " << r->bounds().center.x << "\n";
        if (auto* ps = n.get_component<ParticleSystem>()) {
            out << "  particles " << ps->particle_count() << " playing " << ps->is_playing()
                << "\n";
            for (const auto& particle : ps->particles())
                out << "   " << particle.position.x << "," << particle.position.y << "\n";
        }
        if (auto* a = n.get_component<AnimationPlayer>())
            out << "  clip " << a->current_clip() << " at " << a->time() << "\n";
    });
    const FrameData& f = renderer.last_frame();
    out << "views " << f.views.size() << " objects " << f.objects.size() << " particles "
        << f.particles.size() << " triangles " << f.triangle_count() << "\n";
    // The point is the centre of the demo scene's box, which brings the camera's projection into
    // the comparison too.
    const Vec3 s = Camera::main()->world_to_screen_point({0, 0.75f, 0});
    out << "box on screen " << s.x << "," << s.y << "\n";
    return out.str();
}

// The fixture is local, so one run's engine is gone before the next begins. The state has to be
// turned into text before that, while the world and the last frame still exist.
std::string run_demo(Renderer::Output output) {
    test::RenderFixture f(output);
    f.renderer().set_draw_every_frame(true);
    f.h().load_scene(test::kDemoScene, test::build_render_demo_scene);
    f.h().frames(45);
    // Guards the comparison: if the offscreen run had drawn nothing, the two runs would match
    // without proving anything.
    EXPECT_EQ(f.renderer().frames_drawn(), output == Renderer::Output::Offscreen ? 45 : 0);
    return describe_state(f.renderer());
}

TEST(BackendParity, NullAndDrawnRunsEndInTheSameState) {
    const std::string drawn = run_demo(Renderer::Output::Offscreen);
    const std::string null = run_demo(Renderer::Output::Null);
    // Shows that the animation has advanced, since two frozen scenes would be equal as well. Only
    // the start of the number is matched, leaving the later digits free.
    EXPECT_NE(drawn.find("clip Spin at 0.7"), std::string::npos) << drawn;
    EXPECT_EQ(drawn, null);
}

}  // namespace
