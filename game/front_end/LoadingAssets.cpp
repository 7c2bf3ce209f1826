/*
 * Applies the run's settings and stores the start-up flags before T1 begins the scene load, so the
 * next scene finds them in place.
 */
#include "game/front_end/LoadingAssets.h"

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"

using engine::Prefs;

void LoadingAssets::on_first_frame() {
    engine::Application::set_vsync(0);
    engine::Application::set_target_frame_rate(60);
    engine::Time::set_time_scale(1);
    // GameQuit::LoadScene later sets this to 1.
    Prefs::set_int(keys::Levels, 0);
    Prefs::set_int(keys::Main, 1);
    Prefs::set_int(keys::Restart1, 0);
    call_later("T1", 0.1);
}

void LoadingAssets::T1() { engine::load_scene_async(scenes::Scene1); }
