#pragma once
// The start grid of a level root. For now only what the car package reads of it: the running
// level root and its level name.

#include <string>

#include "engine/core/scene.h"

class VarnokPosition : public engine::Component {
public:
    /// The running level root (the last one whose first frame ran).
    static inline engine::Ref<VarnokPosition> quorinInstance;
    std::string levelName;

    void on_first_frame() override { quorinInstance = this; }
};
