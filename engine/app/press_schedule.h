#pragma once
// Clicks on UI buttons at set times of a run (--press NAME@S), for headless checks of whole
// game flows. A click goes through the same pointer path as a player's: a pointer of its own
// goes down on the button's centre at the first frame end at or after S and is lifted at the
// next, so the event system routes both and the button clicks. A name that no button has may
// name any other shown element that takes touches (an on-screen pedal), pressed the same way.
// Times are on the run's clock (real time: the virtual clock when headless), which runs on while
// the game is paused.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"

namespace engine {

class PressSchedule {
public:
    /// The pointer id the clicks use (clear of fingers and of keys bound to elements).
    static constexpr int kPointerId = 900;

    /// Presses in any order; they are carried out in time order.
    PressSchedule(Engine& engine, std::vector<std::pair<std::string, double>> presses);
    ~PressSchedule();
    PressSchedule(const PressSchedule&) = delete;
    PressSchedule& operator=(const PressSchedule&) = delete;

    /// Presses not carried out yet.
    std::size_t pending() const { return presses_.size() - next_; }

private:
    void on_end_of_frame();
    /// Puts the pointer down on the button named `name`; false (with an error line) when no
    /// active button has that name.
    bool press_down(const std::string& name);

    Engine& engine_;
    std::vector<std::pair<std::string, double>> presses_;
    std::size_t next_ = 0;
    bool held_ = false;
    Vec2 held_at_{0, 0};
    Event<>::Id subscription_ = 0;
};

}  // namespace engine
