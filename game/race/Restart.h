#pragma once
// A second level-panel switch (not the pause panel's Restart button): the panel follows
// "Levels" during the first second after this component's first frame.

#include "engine/core/scene.h"

class Restart : public engine::Component {
public:
    engine::Ref<engine::Node> levelpannel;
    /// The panel follows "Levels" while set.
    static inline bool Check_Restart = false;

    void CheckRestart();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(Restart, CheckRestart)
};
