// The player's and the opponents' car parts as they run in the race scene: the rear-view
// mirror, the high brake strip, the steering-assist rays with their steer buttons and bend
// zones, the corner walls of the drift levels, the ranking markers,
// the count-up clocks and the start line's trigger.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/levels.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Control.h"
#include "game/player_car/DriftCollision.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_Mirror.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/PedalHandlers.h"
#include "game/player_car/RayCastONOFF.h"
#include "game/player_car/Raycast_L.h"
#include "game/race/COMScript.h"
#include "game/race/CountUpClocks.h"
#include "game/race/StartPoint.h"
#include "game/race/TimeTOEliminate.h"
#include "tests/game/race/race_fixture.h"

using engine::Node;

namespace {

// The first node named `name` under `n` (hidden ones too).
Node* under(Node& n, const std::string& name) {
    if (n.name() == name) return &n;
    for (int i = 0; i < n.child_count(); ++i)
        if (Node* found = under(*n.child(i), name)) return found;
    return nullptr;
}

Node& player() { return *engine::find(names::Varnok); }

engine::Collider& player_collider() {
    return *player().find_child("Colliders/Body Collider")->get_component<engine::Collider>();
}

Olvex_UIController* steer_button(const char* name) {
    Node* panel = test::RaceRun::node("Buttons Panel");
    Node* b = panel ? panel->find_child(std::string("Auto/") + name) : nullptr;
    return b ? b->get_component<Olvex_UIController>() : nullptr;
}

}  // namespace

// Every racing car carries the ranking's marker at its centre of mass; the player's car a
// mirror that looks back, flipped, once it drives.
TEST(CarParts, EveryCarCarriesItsMarkerAndThePlayersItsMirror) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}});
    for (Node* car : engine::find_all_by_tag(tags::Enemy))
        EXPECT_NE(car->find_child("COM")->get_component<COMScript>(), nullptr) << car->name();
    EXPECT_NE(player().find_child("COM")->get_component<COMScript>(), nullptr);

    Node* mirror = player().find_child("Rear Mirror");
    ASSERT_NE(mirror, nullptr);
    auto* cam = mirror->get_component<engine::Camera>();
    ASSERT_NE(mirror->get_component<Olvex_Mirror>(), nullptr);
    EXPECT_TRUE(cam->invert_culling);
    EXPECT_LT(cam->projection_matrix()[0][0], 0) << "a mirror image";
    EXPECT_GT(cam->depth, engine::Camera::main()->depth) << "drawn over the chase view";
    EXPECT_LT(engine::math::dot(mirror->transform().forward(), player().transform().forward()), 0)
        << "it looks back";
    auto& car = *player().get_component<Olvex_CarControllerV3>();
    car.canControl = false;
    run.h.frames(1);
    EXPECT_FALSE(cam->enabled());
    car.canControl = true;
    run.h.frames(1);
    EXPECT_TRUE(cam->enabled());
}

// The buttons scheme: holding a steer button shows the four rays; a ray that sees a fence
// holds the button away from it; the bend zones show the outer pair; and a ray switched off
// while it holds its button lets the button go.
TEST(CarParts, SteeringRaysFollowTheSteerButtonsAndTheBendZones) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}});
    // The race's intro starts in tilt; the player picks the buttons, as in the settings.
    engine::Prefs::set_int(keys::Control2, 0);
    engine::Prefs::set_int(keys::Control3, 1);
    auto* scheme = engine::find_first<Control>(true);
    ASSERT_NE(scheme, nullptr);
    scheme->Control_Change = true;
    scheme->resetAutoControl();
    scheme->setLinks();
    run.h.frames(2);
    const char* names[] = {"L_Raycast", "R_Raycast", "L2_Raycast", "R2_Raycast"};
    for (const char* n : names) {
        Node* ray = player().find_child(n);
        ASSERT_NE(ray, nullptr) << n;
        EXPECT_FALSE(ray->active_self()) << n;
    }
    Olvex_UIController* left = steer_button("Left");
    Olvex_UIController* right = steer_button("Right");
    ASSERT_TRUE(left && right);
    const engine::Vec2 at = left->get_component<engine::UiRect>()->screen_center();
    engine::Input::inject_pointer(1, engine::PointerPhase::Began, at);
    run.h.frames(2);
    for (const char* n : names) EXPECT_TRUE(player().find_child(n)->active_self()) << n;
    EXPECT_TRUE(Raycast_L::Check_Right2) << "armed by the press";
    engine::Input::inject_pointer(1, engine::PointerPhase::Ended, at);
    run.h.frames(2);
    for (const char* n : names) EXPECT_FALSE(player().find_child(n)->active_self()) << n;

    // Every bend of the course switches the outer rays on while the car is in it.
    const auto zones = engine::find_all<RayCastONOFF>(true);
    ASSERT_FALSE(zones.empty());
    RayCastONOFF& zone = *zones.front();
    EXPECT_EQ(zone.L.get(), player().find_child("L_Raycast"));
    EXPECT_EQ(zone.R.get(), player().find_child("R_Raycast"));
    zone.on_trigger_begin(player_collider());
    EXPECT_TRUE(zone.L->active_self() && zone.R->active_self());

    // A wall of the road's layer just left of the nose: the left ray holds the right button.
    Node& wall = engine::create_node("Test Wall");
    wall.set_layer(content::kRoadLayer);
    const engine::Transform& ray = zone.L->transform();
    wall.transform().set_position(ray.position() + ray.forward() * 4.0f);
    wall.add_component<engine::BoxCollider>(engine::Vec3(1, 2, 1));
    run.h.frames(3);
    EXPECT_TRUE(right->pressing);
    zone.on_trigger_end(player_collider());
    run.h.seconds(1.2);
    EXPECT_FALSE(zone.L->active_self());
    EXPECT_FALSE(right->pressing) << "the hidden ray let its button go";
}

// The drift levels' bends are lined with walls tagged "Wall" inside the fences; a hit on one
// starts the drift in progress over. Other levels have none.
TEST(CarParts, CornerWallsOfTheDriftLevelsRestartTheDrift) {
    for (int level : {6, 14, 7}) {
        SCOPED_TRACE(level);
        test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, level}});
        const auto walls = engine::find_all_by_tag(tags::Wall);
        if (level == 7) {
            EXPECT_TRUE(walls.empty());
            continue;
        }
        ASSERT_FALSE(walls.empty());
        for (Node* w : walls) {
            auto* c = w->get_component<engine::MeshCollider>();
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(c->is_trigger()) << "a wall the car hits";
        }
        auto* hit = player().get_component<DriftCollision>();
        ASSERT_NE(hit, nullptr);
        ASSERT_TRUE(hit->manager) << "the scene's drift scoring";
        hit->manager->driftScore = 42;
        engine::Contact fence;
        fence.node = engine::find_by_tag(tags::Border);
        hit->on_contact_begin(fence);
        EXPECT_EQ(hit->manager->driftScore, 42) << "a fence is not a corner";
        engine::Contact corner;
        corner.node = walls.front();
        corner.collider = walls.front()->get_component<engine::MeshCollider>();
        hit->on_contact_begin(corner);
        EXPECT_EQ(hit->manager->driftScore, 0);
    }
}

// The count-up clocks stand with the level's clock (here the elimination rounds of a
// four-opponent level): off until the start chain switches it on, then a second a second, from
// 0 again in every race.
TEST(CarParts, CountUpClocksRunWithTheRaceClockFromZero) {
    PlayerTime::Seconds = 99;  // what a race before left
    // The player's car driven round the course, so the start chain runs as in a race.
    engine::Application::settings().options["autodrive"] = "";
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 8}});
    auto* clock = engine::find_first<PlayerTime>(true);
    ASSERT_NE(clock, nullptr);
    Node& host = clock->node();
    EXPECT_NE(host.get_component<TimeTOEliminate>(), nullptr);
    EXPECT_FALSE(host.active_in_tree());
    ASSERT_NE(host.get_component<PlayerTime>(), nullptr);
    const int opponents = content::level_table(8).opponents;
    ASSERT_EQ(opponents, 4);
    EXPECT_NE(host.get_component<AITime2>(), nullptr);
    EXPECT_NE(host.get_component<AITime4>(), nullptr);
    AITime5* fifth = host.get_component<AITime5>();
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(host.get_component<AITime6>(), nullptr) << "no fifth opponent";
    for (int i = 0; i < 60 * 20 && !host.active_in_tree(); ++i) run.h.frames(1);
    ASSERT_TRUE(host.active_in_tree()) << "the start chain switches the clock on";
    run.h.frames(2);
    EXPECT_LE(PlayerTime::Seconds, 1);
    run.h.seconds(5);
    EXPECT_GE(PlayerTime::Seconds, 4);
    EXPECT_LE(PlayerTime::Seconds, 6);
    EXPECT_EQ(AITime4::Seconds, PlayerTime::Seconds);
    EXPECT_EQ(fifth->Seconds, PlayerTime::Seconds);
}

// The start line: the first car across the painted line clears its marking 2 s later; the
// finish line stands; a second car changes nothing.
TEST(CarParts, TheFirstCarAcrossTheStartLineClearsItsMarking) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 6}});
    auto* line = engine::find_first<StartPoint>(true);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->Start_Point && line->Finish_Point);
    EXPECT_EQ(line->Start_Point->name(), "Start Line");
    EXPECT_TRUE(line->Start_Point->active_self());
    line->on_trigger_begin(player_collider());
    run.h.seconds(1.9);
    EXPECT_TRUE(line->Start_Point->active_self());
    run.h.seconds(0.2);
    EXPECT_FALSE(line->Start_Point->active_self());
    EXPECT_TRUE(line->Finish_Point->active_self());
}

// Holding the brake pedal on screen lights the lens of the car's high brake strip (its fifth
// material); letting go dims it.
TEST(CarParts, TheBrakePedalLightsTheBrakeStrip) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 5}});
    Node* strip = player().find_child("Brake Strip");
    ASSERT_NE(strip, nullptr);
    auto* lens = strip->get_component<engine::MeshRenderer>()->material(4).get();
    ASSERT_NE(lens, nullptr);
    ChangeTexture* shown = nullptr;
    for (auto* c : engine::find_all<ChangeTexture>(true)) {
        EXPECT_EQ(c->carMaterial.get(), strip->get_component<engine::MeshRenderer>());
        if (c->node().active_in_tree()) shown = c;
    }
    ASSERT_NE(shown, nullptr) << "the pedal of the scheme on screen";
    EXPECT_EQ(lens->main_texture, shown->textures[0]);
    const engine::Vec2 at = shown->get_component<engine::UiRect>()->screen_center();
    engine::Input::inject_pointer(1, engine::PointerPhase::Began, at);
    run.h.frames(2);
    EXPECT_EQ(lens->main_texture, shown->textures[1]);
    engine::Input::inject_pointer(1, engine::PointerPhase::Ended, at);
    run.h.frames(2);
    EXPECT_EQ(lens->main_texture, shown->textures[0]);
}
