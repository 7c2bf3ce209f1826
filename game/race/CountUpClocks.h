#pragma once
// The count-up clocks: seconds counted up from 0, one per second. The opponents' and the
// player's clocks keep a class-wide count and show nothing; AITime5, AITime6 and the lap clock
// CompleteTime keep their own count and show it (the count before each step). Nothing reads
// the counts. They are seven tiny classes of one shape, so they share this header.

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/race/ClockTick.h"

/// A clock whose count is class-wide (one per class `Tag`).
template <class Tag>
class SharedCountUp : public engine::Component {
public:
    static inline int Seconds = 0;
    float at = 0;
    // The class-wide count outlives the scene: each race counts from 0 again.
    void on_first_frame() override {
        Seconds = 0;
        engine::Time::set_time_scale(1);
    }
    void on_frame() override { clock_tick::TickCount(at, true, Seconds, 1, nullptr); }
};

/// A clock that keeps and shows its own count; `setsScale` as the opponents' clocks do.
template <bool setsScale>
class ShownCountUp : public engine::Component {
public:
    engine::Ref<engine::Text> DisplayTime;
    int Seconds = 0;
    float at = 0;
    void on_first_frame() override {
        if (setsScale) engine::Time::set_time_scale(1);
    }
    void on_frame() override { clock_tick::TickCount(at, true, Seconds, 1, DisplayTime.get()); }
};

class AITime2 : public SharedCountUp<AITime2> {};
class AITime3 : public SharedCountUp<AITime3> {};
class AITime4 : public SharedCountUp<AITime4> {};
class PlayerTime : public SharedCountUp<PlayerTime> {};
class AITime5 : public ShownCountUp<true> {};
class AITime6 : public ShownCountUp<true> {};
class CompleteTime : public ShownCountUp<false> {};
