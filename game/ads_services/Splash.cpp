/*
 * Turns a saved RemoveAds value into an ad block for the run, then lets one timed routine bring up
 * the linked objects and load the next scene. The block is set on waking, before the routine
 * switches pkgManagerObj on.
 */
#include "game/ads_services/Splash.h"

#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"

namespace ZelvoPkg {
namespace {
constexpr double kStepSeconds = 2.0;
}  // namespace

void Splash::on_wake() {
    if (engine::Prefs::get_int(keys::RemoveAds, 0) != 0) MyGlobalValues::BlockAdsForRun();
}

void Splash::on_first_frame() { start_routine(SwitchScene(scenes::MyAds)); }

// The name is taken by value because the routine resumes after the caller's argument is gone.
engine::Routine Splash::SwitchScene(std::string sceneName) {
    co_await engine::wait_seconds(kStepSeconds);
    links::set_active(userReportingPanel, true);
    links::set_active(pkgManagerObj, true);
    co_await engine::wait_seconds(kStepSeconds);
    engine::load_scene(sceneName);
}

}  // namespace ZelvoPkg
