// Every career course and the tutorial's straight, in the race scene: the objects the race
// components look up by name, tag and link stand where they look, and the waypoint driver, pressing
// the player's on-screen controls, takes the player car past every waypoint in order and through
// the finish gate within the race clock's 150 s.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/assets/car_assets.h"
#include "content/levels/levels.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/core/application.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/CollisionPlayerEnter.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/PositionManager.h"
#include "game/race/SelectLevel.h"
#include "game/race/TimeTOEliminate.h"
#include "game/race/VarnokPosition.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;

class EveryCourse : public ::testing::TestWithParam<int> {
protected:
    // The race scene with this level activated: a career level once the tutorial is done, the
    // tutorial level before.
    void load(bool autodrive) {
        const bool tutorial = GetParam() == content::kTutorialLevel;
        engine::Prefs::set_int(keys::EndTutorial, tutorial ? 0 : 1);
        engine::Prefs::set_int(keys::StartRace, tutorial ? 1 : GetParam());
        if (autodrive) engine::Application::settings().options["autodrive"] = "";
        h.load_scene("PlayScene");
        h.frames(2);
        table = &content::level_table(GetParam());
        SelectLevel* activator = SelectLevel::scoreInstance.get();
        ASSERT_NE(activator, nullptr);
        for (const auto& level : activator->Levels)
            if (level && level->active_self()) root = level.get();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), table->rootName);
    }
    test::Harness h;
    const content::CourseTable* table = nullptr;
    Node* root = nullptr;
};

std::string level_name(const ::testing::TestParamInfo<int>& info) {
    return info.param == content::kTutorialLevel ? "Tutorial"
                                                 : "Level" + std::to_string(info.param);
}

TEST_P(EveryCourse, HoldsWhatTheRaceLooksUp) {
    load(false);
    const int n = GetParam();
    auto* grid = root->get_component<VarnokPosition>();
    ASSERT_NE(grid, nullptr);
    if (n == 1) {
        EXPECT_EQ(grid->levelName, "Challenge 1");
    } else if (n == 4) {
        EXPECT_EQ(grid->levelName, "Challenge 10");
    }

    // One course for the trackers, with room for the two respawn poses behind the car.
    const auto paths = engine::find_all_by_tag(tags::PlayerPath);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_GE(paths[0]->child_count(), 3);
    // A respawn takes a waypoint's rotation: every waypoint faces along the road.
    const bool desert = table->environment == content::Environment::Desert;
    const engine::Transform& w0 = paths[0]->child(0)->transform();
    const engine::Vec3 ahead = paths[0]->child(1)->transform().position() - w0.position();
    EXPECT_GT(engine::math::dot(w0.forward(), ahead), 0);

    // Fences are solid and tagged for the drift scoring and the fence counter.
    const auto fences = engine::find_all_by_tag(tags::Border);
    ASSERT_FALSE(fences.empty());
    for (Node* f : fences) {
        auto* c = f->get_component<engine::Collider>();
        ASSERT_NE(c, nullptr) << f->name();
        EXPECT_FALSE(c->is_trigger()) << f->name();
    }
    EXPECT_FALSE(engine::find_all_by_tag(tags::Sidewall).empty());
    EXPECT_EQ(engine::find_all_by_tag(tags::Ground).size(), table->ramps.size());

    // The respawn tells city from desert by an object tagged "city".
    EXPECT_EQ(engine::find_by_tag(tags::City) != nullptr, !desert);

    // The gate chain: the finish gate shown, one hidden lose gate per opponent.
    engine::Transform* finish = root->transform().find(content::kFinishLineName);
    ASSERT_NE(finish, nullptr);
    Node* line = &finish->node();
    int gates = 0;
    for (int i = 0; i < line->child_count(); ++i) {
        Node* g = line->child(i);
        auto* box = g->get_component<engine::BoxCollider>();
        // The gates of the chain (the drift levels' result board lays its own trigger here too).
        if (!box || (g->name() != "Finish Gate" && g->name().rfind("Lose Gate", 0) != 0)) continue;
        EXPECT_TRUE(box->is_trigger());
        EXPECT_EQ(g->active_self(), gates == 0) << g->name();
        ++gates;
    }
    EXPECT_EQ(gates, table->opponents + 1);

    // Opponents: named for the ranking, tagged (each for its own arrival counter: "Enemy",
    // "Enemy2", ...), parked and never driven by the touch controls.
    const std::string pattern = std::to_string(n) + (n > 9 ? "@" : "_") + std::to_string(n);
    std::vector<Node*> enemies;
    for (const char* tag : {tags::Enemy, tags::Enemy2, tags::Enemy3, tags::Enemy4}) {
        const auto tagged = engine::find_all_by_tag(tag);
        EXPECT_LE(tagged.size(), 1u) << tag << ": one opponent per tag";
        enemies.insert(enemies.end(), tagged.begin(), tagged.end());
    }
    EXPECT_EQ(static_cast<int>(enemies.size()), table->opponents);
    for (Node* e : enemies) {
        EXPECT_NE(e->name().find(pattern), std::string::npos) << e->name();
        EXPECT_TRUE(e->get_component<Olvex_CarControllerV3>()->AIController);
    }
    if (n == 3) {
        ASSERT_NE(root->transform().find("CheckPoints"), nullptr);
        EXPECT_EQ(root->transform().find("CheckPoints")->child_count(), 5);
    }

    // The road's physic material is the level's ground; level 1 lies just below 2160 m.
    engine::Transform* road = root->transform().find("Road");
    ASSERT_NE(road, nullptr);
    auto* surface = road->child(0).node().get_component<engine::MeshCollider>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->material(), content::ground(n == 10 ? content::kMud : content::kAsphalt));
    const float y = engine::find(names::Varnok)->transform().position().y;
    if (n == 1) {
        EXPECT_GT(y, 2150);
        EXPECT_LT(y, 2159);
    }
}

// Follows the car with its own count, independent of the driver's: waypoint k counts once the
// car is within the pass radius of it after waypoint k-1 was counted.
TEST_P(EveryCourse, AutodrivePassesEveryWaypointInOrderAndFinishesInTime) {
    load(true);
    // The course is under test, not its rules: the elimination rounds and knock-outs would end
    // the race (and stop the car) before the lap is done.
    if (auto* rounds = engine::find_first<TimeTOEliminate>(true)) rounds->set_enabled(false);
    // Nor does the fence level's fourth fence hit.
    for (auto* fence : engine::find_all<CollisionPlayerEnter>(true)) fence->set_enabled(false);
    Node* car = engine::find(names::Varnok);
    Node* path = engine::find_by_tag(tags::PlayerPath);
    Node* gate = &root->transform().find(content::kFinishGatePath)->node();
    auto* box = gate->get_component<engine::BoxCollider>();
    const int count = path->child_count();
    int next = 0;
    float previous = 0;
    bool finished = false;
    double t = 0;
    for (; t < 150 && !finished; t += 1.0 / 60) {
        PositionManager::Challenge4 = false;
        h.frames(1);
        const engine::Vec3 p = car->transform().position();
        while (next < count) {
            const engine::Vec3 w = path->child(next)->transform().position();
            if (std::hypot(p.x - w.x, p.z - w.z) >= static_cast<float>(table->passRadius)) break;
            ++next;
        }
        const engine::Vec3 local = gate->transform().inverse_transform_point(p) - box->center();
        const bool across = std::abs(local.x) <= box->size().x * 0.5f;
        finished = next == count && across &&
                   (std::abs(local.z) <= box->size().z * 0.5f || (previous < 0 && local.z >= 0));
        previous = local.z;
    }
    EXPECT_EQ(next, count) << "stopped before waypoint " << next << " at " << t << " s";
    EXPECT_TRUE(finished) << "not through the finish gate in 150 s";
    auto* driver = engine::find_first<content::WaypointAutodrive>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->passed, count);
    std::printf("level %d: %d waypoints, through the finish in %.1f s\n", GetParam(), count, t);
}

INSTANTIATE_TEST_SUITE_P(Courses, EveryCourse, ::testing::Range(0, content::kCareerLevels + 1),
                         level_name);

}  // namespace
