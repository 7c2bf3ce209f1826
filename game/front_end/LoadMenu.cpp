#include "game/front_end/LoadMenu.h"

#include "engine/core/scene_manager.h"
#include "game/common/SceneNames.h"

void LoadMenu::LoadScene1() {
    if (auto load = engine::load_scene_async(scenes::MenuScene)) start_routine(WaitForMenu(load));
}

engine::Routine LoadMenu::WaitForMenu(std::shared_ptr<engine::AsyncLoad> load) {
    while (!load->is_done()) co_await engine::wait_frame();
}
