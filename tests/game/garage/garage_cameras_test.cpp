// The garage cameras: the angle clamp, the orbit's pitch and zoom limits, the close-up glide
// and the hold-only orbit with the showroom cars' visibility.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/common/Tags.h"
#include "game/front_end/GameQuit.h"
#include "game/garage/CameraLerp.h"
#include "game/garage/CameraRotate.h"
#include "game/garage/GarageCode.h"
#include "game/garage/NewCameraRotate.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec3;

void pointer(engine::PointerPhase phase, engine::Vec2 at) {
    engine::Input::inject_pointer(engine::kMousePointerId, phase, at);
}

// Drags the pointer by `dy` pixels a frame for `frames` frames, starting a hold.
void drag(test::Harness& h, float dy, int frames) {
    engine::Vec2 at{640, 400};
    pointer(engine::PointerPhase::Began, at);
    h.frames(1);
    for (int i = 0; i < frames; ++i) {
        at.y += dy;
        pointer(engine::PointerPhase::Moved, at);
        h.frames(1);
    }
    pointer(engine::PointerPhase::Ended, at);
    h.frames(1);
}

}  // namespace

TEST(GarageCameras, ClampAngle) {
    struct Case {
        float angle, min, max, out;
    };
    for (const Case& c :
         {Case{-400, -80, 80, -40}, Case{370, -80, 80, 10}, Case{100, -80, 80, 80},
          Case{-100, -80, 80, -80}, Case{725, 0, 360, 360}, Case{30, -20, 80, 30}}) {
        EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
        EXPECT_FLOAT_EQ(NewCameraRotate::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
    }
}

// Dragged far either way the pitch stops at the limits; the scroll zooms by equal ratios and
// stops at 0.6 and 20.
TEST(GarageCameras, OrbitPitchAndZoomLimits) {
    test::Harness h(test::no_content());
    CameraRotate* orbit = nullptr;
    h.build([&] {
        Node& target = engine::create_node("Target");
        Node& cam = engine::create_node("Camera");
        cam.transform().set_euler_angles({10, 30, 0});
        orbit = &cam.add_component<CameraRotate>();
        orbit->localTarget = &target;
    });
    h.frames(1);
    EXPECT_NEAR(orbit->pitch(), 10, 0.01f);
    EXPECT_NEAR(orbit->yaw(), 30, 0.01f);
    drag(h, 60, 30);
    const float one_way = orbit->pitch();
    EXPECT_FLOAT_EQ(std::fabs(one_way), 80);
    drag(h, -60, 60);
    EXPECT_FLOAT_EQ(orbit->pitch(), -one_way);

    engine::Input::inject_scroll({0, 1});
    h.frames(1);
    EXPECT_NEAR(orbit->desiredDistance, 5 * 0.92f, 1e-4f);
    engine::Input::inject_scroll({0, 1});
    h.frames(1);
    EXPECT_NEAR(orbit->desiredDistance, 5 * 0.92f * 0.92f, 1e-4f) << "equal steps, equal ratios";
    for (int i = 0; i < 80; ++i) {
        engine::Input::inject_scroll({0, 1});
        h.frames(1);
    }
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 0.6f);
    for (int i = 0; i < 80; ++i) {
        engine::Input::inject_scroll({0, -1});
        h.frames(1);
    }
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 20);
}

// Switched on after each opener, the close-up glides to that panel's view; switched off it
// returns to where it started and keeps the rotation it glided to. With no garage controller
// it stays put.
TEST(GarageCameras, CloseUpGlidesToThePanelsView) {
    struct Case {
        const char* opener;  // "" : no controller
        int view;            // -1: stays put
    };
    for (const Case& c :
         {Case{"Wheels", 0}, Case{"Paint", 1}, Case{"Modification", 2}, Case{"", -1}}) {
        SCOPED_TRACE(c.opener);
        test::Harness h(test::no_content());
        CameraLerp* glide = nullptr;
        Node* cam = nullptr;
        std::vector<Node*> views;
        h.build([&] {
            if (*c.opener) {
                auto& g = engine::create_node("Garage").add_component<GarageCode>();
                g.invoke(c.opener);
            }
            for (int i = 0; i < 3; ++i) {
                Node& v = engine::create_node("View " + std::to_string(i));
                v.transform().set_position({10.0f * static_cast<float>(i + 1), 2, 0});
                v.transform().set_euler_angles({0, 30.0f * static_cast<float>(i + 1), 0});
                views.push_back(&v);
            }
            cam = &engine::create_node("Close Up");
            cam->set_active(false);
            glide = &cam->add_component<CameraLerp>();
            for (Node* v : views) glide->CurrentPoint.emplace_back(v);
        });
        cam->set_active(true);
        h.seconds(5);
        if (c.view < 0) {
            EXPECT_FALSE(glide->IsAnim);
            EXPECT_EQ(cam->transform().position(), Vec3(0));
            continue;
        }
        const Node& v = *views[static_cast<std::size_t>(c.view)];
        EXPECT_LT(engine::math::distance(cam->transform().position(), v.transform().position()),
                  0.05f);
        cam->set_active(false);
        EXPECT_EQ(cam->transform().position(), Vec3(0));
        EXPECT_LT(engine::math::angle(cam->transform().rotation(), v.transform().rotation()), 0.5f);
    }
}

// The hold-only orbit: without a hold the wheel does not zoom; held it does. The showroom cars
// are shown while it lives and hidden when it goes.
TEST(GarageCameras, HoldOnlyOrbitAndShowroomCars) {
    test::Harness h(test::no_content());
    NewCameraRotate* orbit = nullptr;
    Node* cars = nullptr;
    Node* cam = nullptr;
    h.build([&] {
        cars = &engine::create_node("Showroom Cars");
        cars->set_tag(tags::Cars);
        GameQuit::rtCars = cars;
        cam = &engine::create_node("Camera");
        orbit = &cam->add_component<NewCameraRotate>();
    });
    h.frames(1);
    const Vec3 start = cam->transform().position();
    engine::Input::inject_scroll({0, 2});
    h.frames(1);
    EXPECT_FLOAT_EQ(orbit->distance, 5);
    EXPECT_EQ(cam->transform().position(), start);

    pointer(engine::PointerPhase::Began, {640, 400});
    h.frames(1);
    engine::Input::inject_scroll({0, 2});
    h.frames(1);
    EXPECT_LT(orbit->distance, 5);
    EXPECT_NE(cam->transform().position(), start);
    pointer(engine::PointerPhase::Ended, {640, 400});
    h.frames(1);

    EXPECT_TRUE(cars->active_self());
    engine::destroy(*cam);
    h.frames(1);
    EXPECT_FALSE(cars->active_self());
}
