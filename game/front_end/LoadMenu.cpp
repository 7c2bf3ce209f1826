#include "game/front_end/LoadMenu.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/common/SceneNames.h"

void LoadMenu::LoadScene1() {
    // The menu opens running and with its sound: the control may sit on a panel that stopped
    // the game and paused the sound, which would otherwise carry over into the menu.
    engine::Time::set_time_scale(1);
    engine::AudioListener::set_pause(false);
    if (auto load = engine::load_scene_async(scenes::MenuScene)) start_routine(WaitForMenu(load));
}

engine::Routine LoadMenu::WaitForMenu(std::shared_ptr<engine::AsyncLoad> load) {
    while (!load->is_done()) co_await engine::wait_frame();
}
