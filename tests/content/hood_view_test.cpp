// The hood view of every car looks out from ahead of the windscreen, over the bonnet, and from
// outside every body part (it used to ride just over the roof, whose one flat face filled the
// bottom of the screen).

#include <gtest/gtest.h>

#include "content/cars/car_models.h"
#include "engine/render/mesh_filter.h"
#include "tests/support/harness.h"

using engine::Vec3;

TEST(HoodView, EveryCarsEyeIsAheadOfTheWindscreenAndOutsideItsBody) {
    for (int number = 1; number <= 7; ++number) {
        test::Harness h;
        engine::Node* car = nullptr;
        h.load_scene("Cars", [&] {
            car = &content::build_car(number, "Car", Vec3(0), engine::Quat(1, 0, 0, 0));
        });
        // The chase rig rides 0.22 m over the hood camera's node in the hood view.
        const Vec3 eye = car->find_child("Hood Camera")->transform().position() + Vec3(0, 0.22f, 0);
        engine::Node* body = car->find_child("Body");
        for (int i = 0; i < body->child_count(); ++i) {
            engine::Node* part = body->child(i);
            auto* filter = part->get_component<engine::MeshFilter>();
            if (!filter || !filter->mesh) continue;
            // The part's box in the car's space, from its mesh's corners.
            const engine::Bounds& b = filter->mesh->bounds();
            Vec3 lo(1e9f), hi(-1e9f);
            for (int c = 0; c < 8; ++c) {
                const Vec3 corner =
                    b.center + b.extents * Vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
                const Vec3 at = part->transform().transform_point(corner);
                lo = glm::min(lo, at);
                hi = glm::max(hi, at);
            }
            const bool around =
                glm::all(glm::lessThan(lo, eye)) && glm::all(glm::lessThan(eye, hi));
            EXPECT_FALSE(around) << "car " << number << ": the eye is inside " << part->name();
            if (part->name() == "Windshield") {
                EXPECT_GT(eye.z, hi.z) << "car " << number << ": the eye is behind the windscreen";
            }
        }
    }
}
