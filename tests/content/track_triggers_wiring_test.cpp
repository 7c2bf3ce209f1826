#include <gtest/gtest.h>

#include "content/levels/levels.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/ApplyForce.h"
#include "game/player_car/MyTurnZone.h"
#include "game/player_car/PointCollection.h"
#include "game/player_car/PointCollission.h"
#include "tests/support/harness.h"

// Each race level carries the push after its ramps, the drag of its turn zones and its
// collection chain, all aimed at the player's car.
TEST(TrackTriggers, LevelsCarryTheirRampTurnAndPointComponents) {
    for (int level : {5, 7, 8}) {
        test::Harness h;
        engine::Prefs::set_int(keys::EndTutorial, 1);
        engine::Prefs::set_int(keys::StartRace, level);
        h.load_scene("PlayScene");
        h.frames(2);
        const content::CourseTable& t = content::level_table(level);
        engine::Node* player = engine::find_by_tag(tags::Player);
        ASSERT_NE(player, nullptr);
        const auto pushes = engine::find_all<ApplyForce>(true);
        EXPECT_EQ(pushes.size(), t.ramps.size()) << "level " << level;
        for (auto* p : pushes) EXPECT_EQ(p->player.get(), player);
        const auto turns = engine::find_all<MyTurnZone>(true);
        EXPECT_EQ(turns.size(), t.turnZones.size()) << "level " << level;
        for (auto* z : turns) EXPECT_EQ(z->myPlayer.get(), player);
        const auto chains = engine::find_all<PointCollection>(true);
        EXPECT_EQ(chains.size(), t.collectionPoints.empty() ? 0u : 1u) << "level " << level;
        if (!chains.empty()) {
            EXPECT_EQ(chains[0]->Points.size(), t.collectionPoints.size());
            EXPECT_EQ(PointCollection::Index, 0);
            EXPECT_TRUE(chains[0]->Points[0]->active_self());
            EXPECT_FALSE(chains[0]->Points[1]->active_self());
        }
    }
}
