/*
 * Provides the steps that end a race: telling the player's car from others, reading the clock,
 * filling the result table, paying the place, and shutting down cameras, driving and sound. The
 * steps are mostly independent and skip links that are unset, so a caller can combine them freely.
 * Order matters in two places: NextCode::playerPosition must be set before PayPlace reads it, and
 * FindListener has to run before SilenceListener if the listener is not linked yet.
 */
#include "game/race/RaceGate.h"

#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/EnemyFinish.h"
#include "game/race/GameTime.h"
#include "game/race/NextCode.h"
#include "game/race/ScoreCheck.h"
#include "game/race/SelectLevel.h"

using engine::Prefs;

// 125 gives "02:05". Minutes do not roll over into hours, so 6000 gives "100:00".
std::string RaceGate::gTime(int s) {
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d", s / 60, s % 60);
    return out;
}

bool RaceGate::IsPlayer(const engine::Collider& other) {
    return ArrivalCounter::CarTag(other.node()) == tags::Player;
}

std::optional<int> RaceGate::ClockElapsed() const {
    const engine::Node* clock_object = GameTime.get();
    const ::GameTime* clock = clock_object ? clock_object->get_component<::GameTime>() : nullptr;
    // A clock that its level never started holds no race time.
    if (!clock || clock != ::GameTime::timeInstance.get()) return std::nullopt;
    // Seconds is treated as counting down from 150, so a reading of 110 means 40 seconds have
    // passed.
    return 150 - clock->Seconds;
}

int RaceGate::InventedTime() { return engine::Random::range(1, 45); }

void RaceGate::HideClock() { links::set_active(GameTime, false); }

void RaceGate::WriteNames(const std::string& first) {
    if (!Name.empty())
        if (engine::Text* t = Name[0].get()) t->text = first;
    // Only the first cell receives the text, but every name cell turns green.
    for (const auto& cell : Name)
        if (engine::Text* t = cell.get()) t->color = {0, 1, 0, 1};
}

std::string RaceGate::PlayerName() { return Prefs::get_string(keys::PlayerName, "Player8497"); }

void RaceGate::SetTitle(const char* title) {
    if (engine::Text* t = LevelComplete_Text.get()) t->text = title;
}

void RaceGate::SetRowText(std::size_t row, const std::string& text) {
    // Rows count from 0, and a row beyond the table is ignored.
    if (row < ShowTime.size())
        if (engine::Text* t = ShowTime[row].get()) t->text = text;
}

void RaceGate::ColourRow(std::size_t row, const engine::Vec4& colour) {
    if (row < ShowTime.size())
        if (engine::Text* t = ShowTime[row].get()) t->color = colour;
}

ScoreCheck* RaceGate::Score() const { return node().get_component<ScoreCheck>(); }

void RaceGate::PayPlace() {
    // Places count from 1 while calculateScore is given an index from 0, so second place passes 1.
    // A place of 0 or less pays nothing, yet the coin display is still refreshed.
    const int p = NextCode::playerPosition;
    if (p > 0)
        if (ScoreCheck* score = Score()) score->calculateScore(p - 1);
    RefreshCoins();
}

void RaceGate::RefreshCoins() {
    if (SelectLevel* level = SelectLevel::scoreInstance.get()) level->updateScroe();
}

void RaceGate::EndCameras() {
    links::set_active(Olvex_MainCamera, false);
    links::set_active(End_Camera, true);
    links::set_active(MapCamera, false);
    links::set_active(ControlPannel, false);
}

void RaceGate::FreezePlayer() {
    engine::Node* car = Varnok.get();
    if (!car) return;
    if (auto* controller = car->get_component<Olvex_CarControllerV3>())
        controller->set_enabled(false);
    // Disabling the controller alone would leave the body rolling on; making it kinematic stops
    // physics from moving it.
    if (auto* body = car->get_component<engine::RigidBody>()) body->set_kinematic(true);
}

void RaceGate::SilenceListener() {
    if (engine::Node* n = AudioListener1.get())
        if (auto* listener = n->get_component<engine::AudioListener>())
            listener->set_enabled(false);
}

void RaceGate::FindListener() {
    // If no object carries the tag, the link already held is kept.
    if (engine::Node* n = engine::find_by_tag(tags::SoundListener)) AudioListener1 = n;
}

void RaceGate::PlaySound() {
    if (auto* sound = node().get_component<engine::AudioSource>()) sound->play();
}

void RaceGate::AdvanceCareer() {
    // A missing key counts as level 1, so the first call stores 2. Every call adds one to both
    // keys, so it must run once per level won.
    Prefs::set_int(keys::CLevel2, Prefs::get_int(keys::CLevel2, 1) + 1);
    Prefs::set_int(keys::ClearLevel, Prefs::get_int(keys::ClearLevel, 1) + 1);
}
