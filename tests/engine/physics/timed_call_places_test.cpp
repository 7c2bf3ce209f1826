// A timed call with no delay runs in the frame after the one that issued it, wherever in that
// frame it was issued: the end-of-race timeline counts on "next frame" meaning exactly that.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

// Issues one call of no delay from each place once, and notes the frame of issue and of run.
class Issuer : public Component {
public:
    void on_first_frame() override { issue("FromFirstFrame"); }
    void on_physics_step() override {
        if (!stepped_) issue("FromPhysicsStep");
        stepped_ = true;
    }
    void on_trigger_begin(Collider&) override { issue("FromTrigger"); }
    void on_frame() override {
        if (!framed_) issue("FromFrame");
        framed_ = true;
    }
    void FromFirstFrame() { ran("FromFirstFrame"); }
    void FromPhysicsStep() { ran("FromPhysicsStep"); }
    void FromTrigger() {
        ran("FromTrigger");
        issue("FromCall");
    }
    void FromFrame() { ran("FromFrame"); }
    void FromCall() { ran("FromCall"); }

    ENGINE_METHODS(Issuer, FromFirstFrame, FromPhysicsStep, FromTrigger, FromFrame, FromCall)

    std::map<std::string, std::int64_t> issued, runs;

private:
    void issue(const std::string& method) {
        issued[method] = Time::frame_count();
        call_later(method, 0);
    }
    void ran(const std::string& method) {
        if (!runs.count(method)) runs[method] = Time::frame_count();
    }
    bool stepped_ = false;
    bool framed_ = false;
};

}  // namespace

TEST(TimedCalls, NoDelayRunsInTheNextFrameWhereverIssued) {
    test::PhysicsHarness p;
    Issuer* issuer = nullptr;
    p.h.build([&] {
        Node& zone = create_node("Zone");
        zone.add_component<SphereCollider>(1.0f).set_trigger(true);
        issuer = &zone.add_component<Issuer>();
        RigidBody& ball = test::make_box("Ball", {0, 0, 0.5f});
        ball.set_use_gravity(false);
    });
    p.steps(4);
    for (const char* method :
         {"FromFirstFrame", "FromPhysicsStep", "FromTrigger", "FromFrame", "FromCall"}) {
        SCOPED_TRACE(method);
        ASSERT_TRUE(issuer->issued.count(method));
        ASSERT_TRUE(issuer->runs.count(method));
        EXPECT_EQ(issuer->runs[method], issuer->issued[method] + 1);
    }
}
