#pragma once
// Restores the player car's base top speed: offsetSpeed x the chosen car's base (160 for car
// 1 up to 280 for car 7, so 720 .. 1260 km/h) whenever Check is raised, then lowers it. The
// NOS bar raises it every frame while its NOS is not in use, so a top speed written meanwhile
// (a brake press, the end of a NOS burn) lasts one frame; while the NOS burns it is left alone.
// A car number outside 1..7 writes nothing.

#include "engine/core/scene.h"

class Olvex_CarControllerV3;

class CarSpeed : public engine::Component {
public:
    /// Restore the top speed on the next frame.
    static inline bool Check = false;

    /// The player car object (its shown model's car controller gets the top speed).
    engine::Ref<engine::Node> Varnok;
    float offsetSpeed = 4.5f;

    /// The base top speed of car `car` (1..7) before the offset; 0 for any other number.
    static float BaseSpeed(int car);

    void on_first_frame() override;
    void on_frame() override;

private:
    Olvex_CarControllerV3* Car() const;
};
