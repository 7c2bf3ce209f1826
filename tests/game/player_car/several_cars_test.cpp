#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_UIController.h"
#include "tests/game/player_car/car_fixture.h"

namespace {

// The player's car fed by the touch chain, and an opponent switched on a second later and
// driven through the driver seam as the computer driver drives it.
struct TwoCars {
    test::Harness h;
    Olvex_CarControllerV3* player = nullptr;
    Olvex_CarControllerV3* opponent = nullptr;
    Olvex_UIController *gas = nullptr, *nos = nullptr;
    DriverInput computer;  // what the computer driver hands the opponent every frame

    TwoCars() {
        engine::Prefs::set_int(keys::Auto_Control, 0);  // manual gas: the pedal is the gas
        h.load_scene("Two Cars", [this] {
            content::slab("Ground", {0, 0, 0}, {400, 800}, content::kAsphalt, engine::Vec4(0.3f));
            engine::Node& car =
                content::build_car(1, names::Varnok, {0, 0.05f, -300}, engine::Quat(1, 0, 0, 0));
            car.set_tag(tags::Player);
            player = car.get_component<Olvex_CarControllerV3>();
            engine::Node& hud = engine::create_node("Controls");
            auto& mb = hud.add_component<Olvex_MobileButtons>();
            gas = &engine::create_node("Gas", &hud).add_component<Olvex_UIController>();
            nos = &engine::create_node("NOS", &hud).add_component<Olvex_UIController>();
            mb.tGasButton = gas;
            mb.NOSButton = nos;
        });
        ButtonsCode::playerCarControl = true;
        h.frames(1);
        gas->set_enabled(false);  // the test writes the pedals' inputs itself
        nos->set_enabled(false);
        h.seconds(1);

        // As a director switches an opponent on: placed by its template, computer-driven
        // before it wakes.
        {
            engine::ActivationBatch batch(h.world());
            engine::Node* car =
                engine::instantiate(engine::Assets::current()->get_template(templates::Car(2)),
                                    {8, 0.05f, -300}, engine::Quat(1, 0, 0, 0));
            car->set_name("Opponent");
            opponent = car->get_component<Olvex_CarControllerV3>();
            opponent->AIController = true;
        }
        computer.gas = 1;
        frames(6 * 60);  // both cars are past their first 5 s, when NOS may burn
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            opponent->Drive(DriverInput::Driver::Computer, computer);
            h.frames(1);
        }
    }
};

}  // namespace

// Every car writes the class-wide values; with an opponent starting after the player's car,
// each must still mean what it means for the player.
TEST(SeveralCars, ClassWideValuesStayThePlayersAndEachDriverFeedsItsOwnCar) {
    TwoCars t;
    Olvex_CarControllerV3& player = *t.player;
    Olvex_CarControllerV3& opponent = *t.opponent;

    // Who holds what once the opponent's first frame has run, last.
    EXPECT_EQ(Olvex_CarControllerV3::quorinInstance.get(), &player) << "the player's car";
    EXPECT_TRUE(player.autoReverse()) << "the opponent's start leaves the player's on";
    EXPECT_FALSE(opponent.autoReverse()) << "a computer-driven car does not reverse by itself";
    EXPECT_TRUE(player.OlvexSettings().autoReverse) << "the shared settings are not written";
    EXPECT_EQ(player.Driver(), DriverInput::Driver::Player);
    EXPECT_EQ(opponent.Driver(), DriverInput::Driver::Computer);
    EXPECT_FALSE(player.Drive(DriverInput::Driver::Computer, t.computer)) << "not its driver";
    EXPECT_FALSE(opponent.Drive(DriverInput::Driver::Player, {})) << "not its driver";

    // NOS: the touch chain's NOS pedal for the player, the computer's boost for the opponent.
    struct Row {
        const char* what;
        float nos_pedal, computer_boost;
        bool launch;
        bool player_burns, opponent_burns, is_boost;
    };
    const Row rows[] = {
        {"nobody burns", 0, 1, false, false, false, false},
        {"an opponent's burn is not the player's", 0, 2.5f, false, false, true, false},
        {"the player's burn is, whatever the opponent does", 1, 1, false, true, false, true},
        {"both burn", 1, 2.5f, false, true, true, true},
        {"the launch boost burns every car, as written", 0, 1, true, true, true, true},
        {"and ends for every car", 0, 1, false, false, false, false},
    };
    t.gas->input = 1;
    for (const Row& r : rows) {
        t.nos->input = r.nos_pedal;
        t.computer.boost = r.computer_boost;
        ButtonsCode::isFirstBoost = r.launch;
        t.frames(10);
        EXPECT_EQ(player.boostcheck, r.player_burns) << r.what;
        EXPECT_EQ(opponent.boostcheck, r.opponent_burns) << r.what;
        EXPECT_EQ(Olvex_CarControllerV3::isBoost, r.is_boost) << r.what;
        EXPECT_FLOAT_EQ(opponent.boostInput, r.computer_boost)
            << r.what << ": the touch chain never writes the opponent";
        EXPECT_FLOAT_EQ(player.boostInput, r.nos_pedal > 0 ? 2.5f : 1) << r.what;
    }
    EXPECT_EQ(Olvex_CarControllerV3::quorinInstance.get(), &player);
}
