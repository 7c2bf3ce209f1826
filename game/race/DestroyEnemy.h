#pragma once
// Arrival pulses: an arrival counter raises its class's flag when an opponent reaches the
// finish line, and these clear it on their first frame and on every frame it is up. Nothing
// else reads them.

#include "engine/core/scene.h"

class DestroyEnemy : public engine::Component {
public:
    static inline bool Enemy = false;
    /// Declared, not used.
    engine::Ref<engine::Node> EnemyCar;
    void on_first_frame() override { Enemy = false; }
    void on_frame() override {
        if (Enemy) Enemy = false;
    }
};

class DestroyEnemy2 : public engine::Component {
public:
    static inline bool Enemy = false;
    void on_first_frame() override { Enemy = false; }
    void on_frame() override {
        if (Enemy) Enemy = false;
    }
};
