#include "game/front_end/PlaySplash.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/common/SceneNames.h"
#include "game/front_end/GameQuit.h"

void PlaySplash::on_wake() {
    // The wait is in game time: a scene left paused behind us (time scale 0) would hold the
    // hand-off for ever.
    engine::Time::set_time_scale(1);
    call_later("startScene", 2.2);
}

void PlaySplash::startScene() {
    LoadObject();
    engine::load_scene_async(scenes::MenuScene);
}

void PlaySplash::LoadObject() {
    if (GameQuit::rtCars || !prefebCars) return;
    engine::Node* cars = engine::instantiate(prefebCars);
    if (!cars) return;
    engine::keep_across_loads(*cars);
    GameQuit::rtCars = cars;
}
