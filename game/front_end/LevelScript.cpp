/*
 * Turns a level choice into labels and saved keys, then into a race load. Level is the single path
 * for selection, used by the level buttons and by the reselection on switch-on, and it leaves the
 * number in "StartRace". StartRace checks that key, swaps the panels and starts the Loading
 * routine, which calls LoadingStep once a frame until the load is done. The counter, not the
 * load's progress, decides when the scene may activate.
 */
#include "game/front_end/LevelScript.h"

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"
#include "game/front_end/Career.h"

using engine::Prefs;

namespace {

// One career level's labels. Both point to string literals, so they stay valid for the whole run.
struct LevelText {
    const char* number;
    const char* title;
};

// The number labels of levels 3 on carry three spaces; level 6's title ends with a space.
constexpr std::array<LevelText, career::kLevelCount> kLevelTexts{{
    {"Level 1", "Reach The Finish Line On Time."},
    {"Level 2", "Race with 2 opponents & last player will be eliminated by time 20s."},
    {"Level   3", "Cross check point within 25s."},
    {"Level   4", "Complete a Lap & can hit with road fance only 3 time."},
    {"Level   5", "Defeat the Boss Car with Same Speed and Power."},
    {"Level   6", "Complete a Lap & make 100 drift point with 3 opponents. "},
    {"Level   7", "Race with 4 opponents."},
    {"Level   8", "Race with 4 opponents & last player will be eliminated by time 20s."},
    {"Level   9", "Race with Boss Opponent ."},
    {"Level   10", "Race with 2 opponents in Mud Road."},
    {"Level   11", "Race with 4 opponents & last player will be eliminated by time 20s."},
    {"Level   12", "Race with 3 opponents."},
    {"Level   13", "Race with 1 opponent and same speed."},
    {"Level   14", "Complete a Lap & make 500 drift point with 3 opponents."},
    {"Level   15", "Race with 1 opponent with same car and same speed."},
}};

void set_text(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}

}  // namespace

void LevelScript::on_switch_on() {
    set_text(Check_Coins, std::to_string(Prefs::get_int(keys::Coins, 0)));
    orangeAndActiveLevel();
}

void LevelScript::on_first_frame() {
    if (ZelvoPkg::MyPkgManager* ads = ZelvoPkg::MyPkgManager::Instance.get())
        ads->ShowPrimaryBanner();
}

// With nothing saved the default 0 is no career level, so no level is selected and the labels stay
// as they are.
void LevelScript::orangeAndActiveLevel() { Level(Prefs::get_int(keys::CLevel2, 0)); }

void LevelScript::Level(int n) {
    // Keeps the index below inside the table: level 1 reads row 0 and level 15 reads row 14. A
    // rejected number leaves labels and saved keys untouched.
    if (!career::is_level(n)) return;
    const LevelText& row = kLevelTexts[static_cast<std::size_t>(n - 1)];
    set_text(Level_Description_No, row.number);
    set_text(Level_Description_Title, row.title);
    set_text(levelNo, "Level " + std::to_string(n));
    if (engine::Text* mirror = Level_Description_Challenges.get()) {
        // A label with fewer than two ancestors has no object to test, so it keeps its text.
        engine::Node* parent = mirror->node().parent();
        engine::Node* above = parent ? parent->parent() : nullptr;
        if (above && above->active_in_tree()) mirror->text = row.title;
    }
    Prefs::set_int(keys::Restart1, 0);
    Prefs::set_int(keys::StartRace, n);
    // StartRace is what the race start checks; CLevel2 is what selects this level again when the
    // screen is next switched on.
    Prefs::set_int(keys::CLevel2, n);
    // The reselection on switch-on also comes through here, so the click can sound without a
    // press.
    PlayClick();
}

void LevelScript::PlayClick() {
    // A stored 1 means muted; a missing key counts as audible.
    if (Prefs::get_int(keys::Sound, 0) != 0 || !Click) return;
    engine::AudioSource::play_clip_at_point(Click, node().transform().position());
}

// Reached also from LevelsLockCode::waitForLoad, which starts the next race without a press.
void LevelScript::StartRace() {
    // A second press while the bar runs would start a second load of the race.
    if (loading_) return;
    // With no level selected (a fresh install, or every level won) there is no race to load:
    // the player stays on the list and picks one.
    if (!career::is_level(Prefs::get_int(keys::StartRace, 0))) {
        links::set_active(LoadingPannel, false);
        links::set_active(Pannel, true);
        return;
    }
    // Set before the routine starts, so a further call returns at the top.
    loading_ = true;
    links::set_active(LoadingPannel, true);
    links::set_active(Pannel, false);
    Prefs::set_int(keys::Play_Level, 1);
    Prefs::set_int(keys::next_level, 0);
    cancel_calls();
    start_routine(Loading());
}

engine::Routine LevelScript::Loading() {
    // Gives the loading panel a frame before the load begins.
    co_await engine::wait_frame();
    load_ = engine::load_scene_async(scenes::PlayScene);
    if (!load_) co_return;
    // Holds the scene back until the bar has run; LoadingStep lifts this.
    load_->allow_activation = false;
    while (!load_->is_done()) {
        LoadingStep(*load_);
        co_await engine::wait_frame();
    }
}

void LevelScript::LoadingStep(engine::AsyncLoad& load) {
    // From 0, 96 calls raise the counter to 96, and the 97th call passes this test and lets the
    // scene in. Later calls only repeat the permission, so the bar stays where it is.
    if (counter > 95) {
        load.allow_activation = true;
        return;
    }
    counter += 1;
    if (engine::Slider* bar = loadingBar.get()) bar->set_value(counter);
    // The label runs 5 ahead of the bar: the first step shows 6%, step 95 shows 100%, and step 96
    // would give 101, so it is capped.
    const int p = static_cast<int>(counter) + 5;
    set_text(percentageText, p <= 100 ? std::to_string(p) + "%" : std::string("100%"));
}

void LevelScript::Back() {
    if (Prefs::get_int(keys::Sound, 0) == 0 && Click)
        engine::AudioSource::play_clip_at_point(Click, node().transform().position());
    LoadLevel2();
}

void LevelScript::LoadLevel2() { engine::load_scene_async(scenes::MenuScene); }

void LevelScript::Load() { links::set_active(LoadingPannel, false); }
