/*
 * Runs the race scene's start-up and its HUD buttons. Start-up is spread over wake, switch-on and
 * first frame, and later steps are queued by name through call_later, so those names must match
 * ENGINE_METHODS. Pause and Resume work as a pair around the time scale, while Restart and
 * MainMenu share LeaveRace and load a scene 0.1 s later. Several flags are static or saved in
 * Prefs and outlive the scene, which is why waking and leaving reset them.
 */
#include "game/race/ButtonsCode.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/services/analytics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/ads_services/TelemetryInit.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/EnemyFinish.h"
#include "game/race/NextCode.h"

using engine::Prefs;
using ZelvoPkg::MyGlobalValues;
using ZelvoPkg::MyPkgManager;

namespace {

constexpr const char* kLevelStart = "level_start";

void hide_result_promotion() {
    if (NextCode* board = NextCode::instance.get()) links::set_active(board->localAds, false);
}

}  // namespace

void ButtonsCode::on_wake() {
    // NOSHandler sets this and nothing else in this class clears it, so a boost left over from the
    // last race ends here.
    MyGlobalValues::isBoost = false;
    Prefs::set_int(keys::EndTutorial, 1);
    carInstance = this;
    ChooseBadgeArrow();
    EnemyFinish::position = 0;
    // A race that ends without a place (the clock, a rule timer, a fall) shows no place line.
    NextCode::playerPosition = 0;
    playerCarControl = false;
    call_later("EnableBoost", 5);
}

void ButtonsCode::ChooseBadgeArrow() {
    // Both entries are indexed below, so a shorter list leaves the arrows as the scene set them.
    if (ArrowList.size() < 2) return;
    const bool first_car = Prefs::get_int(keys::Choose_Cars, 0) == 1;
    links::set_active(ArrowList[1], first_car);
    links::set_active(ArrowList[0], !first_car);
}

void ButtonsCode::on_switch_on() {
    // Stored before the telemetry call, which is given the event name but no level number.
    MyGlobalValues::selectedLvl = Prefs::get_int(keys::StartRace, 0);
    engine::Analytics::custom_event(kLevelStart, {{"level_index", MyGlobalValues::selectedLvl}});
    if (TelemetryInit* telemetry = TelemetryInit::_Instance.get())
        telemetry->GameplayTelemetryEventNew(kLevelStart);
}

void ButtonsCode::on_first_frame() {
    if (MyPkgManager* ads = MyPkgManager::Instance.get()) {
        ads->ShowPrimaryBanner();
        ads->SetRectPosition("bottomleft");
        ads->HidePrimaryRect();
    }
    Prefs::delete_key(keys::Score_Current);
    // Lets Resume switch the render camera back on; it is static, so it stays set after this
    // scene.
    CheckCam = true;
    // Memory nothing refers to is already freed when its last owner lets go (destroyed nodes
    // at the end of their frame), so there is nothing left to reclaim here.
    engine::Time::set_time_scale(1);
    Check_Levels = true;
    call_later("Check2", 0.5);
    engine::Application::set_quality_level(0);
}

// While Check_Levels is set, the panel is matched to "Levels" each frame; once CheckLevels clears
// it, frames return early. LeaveRace sets the flag again together with "Levels" = 0, so the next
// frame hides the panel before the scene goes.
void ButtonsCode::on_frame() {
    if (!Check_Levels) return;
    links::set_active(LevelsPannel, Prefs::get_int(keys::Levels, 0) == 1);
    // Cleared 1 s after the flag was first seen set, not after its latest frame.
    if (!is_call_pending("CheckLevels")) call_later("CheckLevels", 1);
}

void ButtonsCode::CheckLevels() { Check_Levels = false; }

void ButtonsCode::Check2() {
    engine::Time::set_time_scale(1);
    links::set_active(enableGUI, true);
}

void ButtonsCode::EnableBoost() {
    if (engine::Image* image = nosBtn.get()) {
        image->raycast_target = true;
        image->color = engine::Vec4(1, 1, 1, 1);
    }
}

void ButtonsCode::SetDriftCanvas(bool on) {
    if (engine::Node* n = Drift_Canvas.get())
        if (auto* canvas = n->get_component<engine::Canvas>()) canvas->set_enabled(on);
}

void ButtonsCode::Pause() {
    ++pauseAdCounter;
    // The counter has already gone up, so the first pause shows no interstitial and the second and
    // fourth ask for one.
    if (pauseAdCounter % 2 == 0)
        if (MyPkgManager* ads = MyPkgManager::Instance.get())
            ads->ShowInterstitialPrimaryElseSecondary();
    links::set_active(ControlButtons, false);
    SetDriftCanvas(false);
    engine::Time::set_time_scale(0);
    links::set_active(PausePannel, true);
}

// Does more than undo Pause: it also clears NOSOUT and switches on the render camera and the chase
// camera rig, which Pause leaves alone.
void ButtonsCode::Resume() {
    SetDriftCanvas(true);
    Press_Gas_Brake::NOSOUT = false;
    links::set_active(ControlButtons, true);
    if (CheckCam)
        if (engine::Node* n = CameraRendering.get())
            if (auto* camera = n->get_component<engine::Camera>()) camera->set_enabled(true);
    links::set_active(OlvexMainCamera, true);
    links::set_active(PausePannel, false);
    engine::Time::set_time_scale(1);
}

void ButtonsCode::LeaveRace() {
    Check_Levels = true;
    Prefs::set_int(keys::Levels, 0);
    // Time must run again before the callers queue their 0.1 s step, because a race left from the
    // pause panel is still at time scale 0.
    engine::Time::set_time_scale(1);
    EnemyFinish::position = 0;
    hide_result_promotion();
}

void ButtonsCode::Restart() {
    // The fallback is 1 here, not the 0 used elsewhere, so a missing "StartRace" restarts as level
    // 1.
    Prefs::set_int(keys::CLevel2, Prefs::get_int(keys::StartRace, 1));
    LeaveRace();
    // The lose gates and some finish gates pause the listener when their result panel opens;
    // without this the restarted race would stay silent.
    engine::AudioListener::set_pause(false);
    Prefs::set_int(keys::next_level, 1);
    call_later("Restart_Wait", 0.1);
}

void ButtonsCode::Restart_Wait() {
    engine::Time::set_time_scale(1);
    // Set just before the load; being static, it survives into the next scene.
    isLevelReStart = true;
    engine::load_scene_async(engine::active_scene_name());
}

void ButtonsCode::MainMenu() {
    if (MyPkgManager* ads = MyPkgManager::Instance.get())
        ads->ShowInterstitialPrimaryElseSecondary();
    LeaveRace();
    Prefs::set_int(keys::CLevel, 0);
    call_later("GoToMainMenu", 0.1);
}

void ButtonsCode::GoToMainMenu() { engine::load_scene_async(scenes::MenuScene); }

void ButtonsCode::Back_Internet() { links::set_active(InternetAvaliability, false); }

void ButtonsCode::NOSHandler() { MyGlobalValues::isBoost = true; }
