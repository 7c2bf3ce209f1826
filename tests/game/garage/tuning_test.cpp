// Suspension and camber tuning: the level rule, the garage preview, the unlock and apply
// buttons, re-entry, and the race appliers.

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/garage/CheckCar1Suspension.h"
#include "game/garage/CheckCarCamber.h"
#include "game/garage/GarageCarModification.h"
#include "game/garage/GarageCode.h"
#include "game/garage/ModificationSavedKeys.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "tests/support/harness.h"

namespace {

using engine::Prefs;

// Opens the garage on a chosen car with its modification panel showing. `h` owns the running
// scene, while `g` and `keys` are plain pointers into it, so they are good only as long as this
// fixture lives.
struct Tuning {
    test::Harness h;
    GarageCode* g = nullptr;
    ModificationSavedKeys* keys = nullptr;

    explicit Tuning(int coins, int car = 1, const std::function<void()>& more = {}) {
        Prefs::set_int("Coins", coins);
        // Runs after the coins are set and before the scene loads, so a test can add saved values
        // that the garage finds when it starts.
        if (more) more();
        h.load_scene("Garage");
        h.frames(1);
        g = GarageCode::Instance.get();
        // Cars are numbered from 1 and the garage is expected to open on car 1, so car 3 takes two
        // presses.
        for (int i = 1; i < car; ++i) g->Car_Right();
        g->Modification();
        h.frames(2);
        keys = g->Modification_Pannel->get_component<ModificationSavedKeys>();
    }
    CarModificationPanel* panel(int car) {
        return g->CarModification[static_cast<std::size_t>(car - 1)]
            ->get_component<CarModificationPanel>();
    }
    // An empty reference counts as off, so a check that something is off also passes when the
    // reference was never filled in.
    static bool on(const engine::Ref<engine::Node>& n) { return n.get() && n->active_self(); }
};

}  // namespace

TEST(Tuning, SliderLevels) {
    struct Case {
        float v;
        int level;
    };
    // A level covers a tenth of the slider, except at the ends: 0 and 0.19 share level 1, anything
    // below 0 gives 0, and 10 needs the full 1.0. As floats, 0.7 and 0.9 lie slightly under their
    // decimal values but must still give 7 and 9, which a comparison against double constants
    // would miss.
    for (const Case& c : {Case{-0.01f, 0}, Case{0, 1}, Case{0.19f, 1}, Case{0.2f, 2}, Case{0.3f, 3},
                          Case{0.55f, 5}, Case{0.7f, 7}, Case{0.9f, 9}, Case{0.95f, 9},
                          Case{0.999f, 9}, Case{1.0f, 10}, Case{1.5f, 10}})
        EXPECT_EQ(CarModificationPanel::Level(c.v), c.level) << c.v;
}

TEST(Tuning, PreviewPoses) {
    struct Case {
        int car, level;
        engine::Vec3 body;
        float tilt;
    };
    // Car 1 rises 0.01 a level from -0.18, reaching -0.10 at level 9, then jumps 0.02 to -0.08 at
    // level 10. The other cars listed sit at 0.01 times the level. Tilt is 1.5 degrees a level,
    // but car 4 has its own values (1.2, 8.5, 9) that no single factor produces.
    for (const Case& c :
         {Case{1, 1, {0, -0.18f, -0.45f}, 1.5f}, Case{1, 9, {0, -0.10f, -0.45f}, 13.5f},
          Case{1, 10, {0, -0.08f, -0.45f}, 15}, Case{2, 3, {0, 0.03f, 0}, 4.5f},
          Case{4, 1, {0, 0.01f, 0}, 1.2f}, Case{4, 9, {0, 0.09f, 0}, 8.5f},
          Case{4, 10, {0, 0.1f, 0}, 9}, Case{7, 10, {0, 0.1f, 0}, 15}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " level " << c.level);
        const engine::Vec3 b = CarModificationPanel::BodyPosition(c.car, c.level);
        EXPECT_NEAR(b.x, c.body.x, 1e-5f);
        EXPECT_NEAR(b.y, c.body.y, 1e-5f);
        EXPECT_NEAR(b.z, c.body.z, 1e-5f);
        EXPECT_FLOAT_EQ(CarModificationPanel::Tilt(c.car, c.level), c.tilt);
    }
}

// The sliders move the showroom model and save the levels; the positions saved every frame
// cost no write while they stand still; re-entry restores them.
TEST(Tuning, SlidersPreviewSaveAndComeBack) {
    // Both harnesses use this directory, and the inner scope ends the first before the second
    // starts, so the second garage begins from what the first one left on disk.
    const auto dir = test::make_temp_dir("dustdrift-tuning");
    {
        test::HarnessOptions o;
        o.data_dir = dir;
        test::Harness h(o);
        // Not set again in the second half, so the choice of car has to come back from the saved
        // data along with the levels.
        Prefs::set_int("Choose_Cars", 4);
        h.load_scene("Garage");
        h.frames(1);
        GarageCode* g = GarageCode::Instance.get();
        g->Modification();
        h.frames(2);
        auto* p = g->CarModification[3]->get_component<CarModificationPanel>();
        // By the level rule 0.95 gives level 9 and 1.0 gives level 10. For car 4 that means a body
        // height of 0.09 and a tilt of 9 degrees.
        p->slider->set_value(0.95f);
        p->slider2->set_value(1.0f);
        h.frames(1);
        EXPECT_EQ(h.pref_int("Car4_Suspension"), 9);
        EXPECT_EQ(h.pref_int("Car4_Camber"), 10);
        EXPECT_EQ(p->Check_Text->text, "Apply");
        EXPECT_NEAR(p->CarBody->transform().local_position().y, 0.09f, 1e-5f);
        // Wheels 0 and 3 lean in opposite directions. Angles are read back in the range 0 to 360,
        // so a lean of -9 appears as 351.
        EXPECT_NEAR(p->CarTyres[0]->transform().local_euler_angles().z, 360 - 9.0f, 1e-3f);
        EXPECT_NEAR(p->CarTyres[3]->transform().local_euler_angles().z, 9.0f, 1e-3f);
        h.frames(1);
        EXPECT_FALSE(engine::Prefs::current()->has_pending())
            << "an unchanged slider writes nothing";
    }
    {
        test::HarnessOptions o;
        o.data_dir = dir;
        test::Harness h(o);
        h.load_scene("Garage");
        h.frames(1);
        GarageCode* g = GarageCode::Instance.get();
        g->Modification();
        h.frames(2);
        auto* p = g->CarModification[3]->get_component<CarModificationPanel>();
        // The slider returns to 0.95 and not to 0.9, so the exact position must be stored beside
        // the level, which alone could not restore it.
        EXPECT_FLOAT_EQ(p->slider->value(), 0.95f);
        EXPECT_FLOAT_EQ(p->slider2->value(), 1.0f);
        EXPECT_NEAR(p->CarBody->transform().local_position().y, 0.09f, 1e-5f);
    }
    std::filesystem::remove_all(dir);
}

// Unlocking costs 1000 once and chooses the car for the race; a second press only chooses it.
TEST(Tuning, UnlockTable) {
    struct Case {
        int car, coins;
        bool unlockedBefore;
        int coinsAfter;
        bool unlocked;
    };
    // The price boundary: 999 coins buy nothing and stay untouched, while exactly 1000 are enough
    // and leave 0. The car unlocked beforehand keeps all 5000.
    for (const Case& c : {Case{3, 999, false, 999, false}, Case{3, 1000, false, 0, true},
                          Case{5, 5000, true, 5000, true}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " coins " << c.coins);
        Tuning t(c.coins, c.car, [&] {
            // The key is written out for car 5, so a new row with another car unlocked beforehand
            // needs its key built from `c.car`.
            if (c.unlockedBefore) Prefs::set_int("Car5_Mod", 1);
        });
        t.keys->ApplyLocked_(c.car);
        // With 1000 coins the first press leaves 0. If the second tried to charge again it would
        // run short and bring up `FreeCash_Pannel`, which is expected to stay off for an unlocked
        // car.
        t.keys->ApplyLocked_(c.car);
        EXPECT_EQ(t.h.pref_int("Coins"), c.coinsAfter);
        EXPECT_EQ(t.h.pref_int("Car" + std::to_string(c.car) + "_Mod"), c.unlocked ? 1 : 0);
        EXPECT_EQ(t.h.pref_int("Car_Chk_Sus"), c.unlocked ? c.car : 0);
        EXPECT_EQ(t.h.pref_int("Car_Chk_Cam"), c.unlocked ? c.car : 0);
        EXPECT_EQ(Tuning::on(t.keys->ApplyUnLocked[c.car - 1]), c.unlocked);
        EXPECT_EQ(Tuning::on(t.keys->ApplyLocked[c.car - 1]), !c.unlocked);
        EXPECT_EQ(Tuning::on(t.g->FreeCash_Pannel), !c.unlocked);
        if (c.unlocked) {
            EXPECT_EQ(t.keys->Check_Text->text, "Done");
        }
    }
}

// Apply: a first press after a change chooses the car and reads "Done"; a press on "Done"
// also closes the panel. After unlocking car 1 one press closes it at once.
TEST(Tuning, ApplyOnceAndTwice) {
    Tuning t(2000, 2);
    t.keys->ApplyLocked_(2);
    // Moving the slider is what turns the label from "Done" back to "Apply". The frame that
    // follows lets the panel notice the new position.
    t.panel(2)->slider->set_value(0.5f);
    t.h.frames(1);
    engine::Node* label = t.keys->ApplyUnLocked[1]->find_child("Label");
    EXPECT_EQ(label->get_component<engine::Text>()->text, "Apply");
    // The first press goes through the handler's name, so renaming the handler breaks this line.
    // The second press calls `UnLocked_Mod` directly with the same label, which by then reads
    // "Done".
    EXPECT_TRUE(t.keys->invoke("Car2UnLocked_Mod", engine::Ref<engine::Object>(label)));
    EXPECT_TRUE(Tuning::on(t.g->Modification_Pannel));
    EXPECT_EQ(label->get_component<engine::Text>()->text, "Done");
    t.keys->UnLocked_Mod(2, label);
    EXPECT_FALSE(Tuning::on(t.g->Modification_Pannel));
    EXPECT_TRUE(Tuning::on(t.g->HideSpacPanel));
    EXPECT_TRUE(Tuning::on(t.g->FollowCarCamera));

    Tuning one(2000, 1);
    one.keys->ApplyLocked_(1);
    // The label is null here, so closing right after the unlock must not depend on reading its
    // text.
    one.keys->UnLocked_Mod(1, nullptr);
    EXPECT_FALSE(Tuning::on(one.g->Modification_Pannel));
}

// A press on "Done" with no garage around closes nothing and does not fail.
TEST(Tuning, ApplyWithoutAGarage) {
    test::Harness h(test::no_content());
    ModificationSavedKeys* keys = nullptr;
    engine::Node* label = nullptr;
    h.build([&] {
        keys = &engine::create_node("Keys").add_component<ModificationSavedKeys>();
        label = &engine::create_node("Label");
        // The text has to be "Done" to reach the closing step, which is the one that looks for a
        // garage.
        label->add_component<engine::Text>().text = "Done";
    });
    keys->UnLocked_Mod(3, label);
    // The choice of car is saved even though there is no panel to close.
    EXPECT_EQ(h.pref_int("Car_Chk_Sus"), 3);
}

// The race applies the tuning of the car chosen last, whichever car is raced; out-of-range
// values and a short wheel list are handled.
TEST(Tuning, RaceAppliersTable) {
    struct Case {
        int chk, suspension, camber;
        int wheels;
        float height;  // of body chk - 1; 0: untouched
        float camberDeg;
    };
    // Choices 0 and 8 name no car, and suspension 11 and camber 0 lie outside the levels, so all
    // of these leave things untouched. Camber is -1.5 degrees a level: level 2 gives -3 and level
    // 10 gives -15, for car 4 too, unlike its garage preview. The height is 0.01 times the level,
    // even for car 1.
    for (const Case& c :
         {Case{0, 5, 5, 4, 0, 0}, Case{1, 10, 10, 4, 0.1f, -15}, Case{4, 3, 10, 4, 0.03f, -15},
          Case{5, 11, 0, 4, 0, 0}, Case{8, 5, 5, 4, 0, 0}, Case{2, 4, 2, 2, 0.04f, -3}}) {
        SCOPED_TRACE(c.chk);
        test::Harness h(test::no_content());
        Prefs::set_int("Car_Chk_Sus", c.chk);
        Prefs::set_int("Car_Chk_Cam", c.chk);
        // Tuning keys are written just for cars 1 to 7; the other choices must be rejected without
        // them.
        if (c.chk >= 1 && c.chk <= 7) {
            Prefs::set_int("Car" + std::to_string(c.chk) + "_Suspension", c.suspension);
            Prefs::set_int("Car" + std::to_string(c.chk) + "_Camber", c.camber);
        }
        std::vector<engine::Node*> bodies;
        std::vector<Olvex_WheelCollider*> wheels;
        h.build([&] {
            auto& s = engine::create_node("Suspension").add_component<CheckCar1Suspension>();
            for (int n = 1; n <= 7; ++n) {
                bodies.push_back(&engine::create_node("Body " + std::to_string(n)));
                s.CarSuspensionBody.emplace_back(bodies.back());
            }
            auto& cam = engine::create_node("Camber").add_component<CheckCarCamber>();
            for (int i = 0; i < c.wheels; ++i) {
                engine::Node& w = engine::create_node("Wheel " + std::to_string(i));
                auto& wc = w.add_component<Olvex_WheelCollider>();
                wc.set_enabled(false);
                wheels.push_back(&wc);
                cam.CamberValue.emplace_back(&w);
            }
        });
        h.frames(1);
        // Checks all seven bodies, so moving a neighbour by an index slip fails too. Bodies start
        // at height 0, which is why 0 stands for untouched.
        for (int n = 1; n <= 7; ++n)
            EXPECT_FLOAT_EQ(bodies[n - 1]->transform().local_position().y,
                            n == c.chk ? c.height : 0)
                << n;
        for (auto* wc : wheels) EXPECT_FLOAT_EQ(wc->camber, c.camberDeg);
    }
}
