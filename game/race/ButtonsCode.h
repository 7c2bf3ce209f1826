#pragma once
// The play-scene controller. For now only its race flags: the class-wide values through which
// the race's start chain hands the car to the player.

#include "engine/core/component.h"

class ButtonsCode : public engine::Component {
public:
    /// The player's steering reaches the player car only while set.
    static inline bool playerCarControl = false;
    /// The launch boost: NOS burns while set (after a car's first 5 s).
    static inline bool isFirstBoost = false;
    /// The chase camera glides its distance while set.
    static inline bool isFirstDist = false;
    /// The next opening of the level screen starts the selected race by itself.
    static inline bool isLevelReStart = false;
};
