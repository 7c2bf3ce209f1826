#pragma once
// A control that goes back to the menu.

#include <memory>

#include "engine/core/scene.h"

namespace engine {
class AsyncLoad;
}

class LoadMenu : public engine::Component {
public:
    void LoadScene1();

    ENGINE_METHODS(LoadMenu, LoadScene1)

private:
    engine::Routine WaitForMenu(std::shared_ptr<engine::AsyncLoad> load);
};
