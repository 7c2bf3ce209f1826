#pragma once
// The rewarded-video panels the front end and the garage open: the free-coins and
// free-diamonds panel (the menu, the level screen and the garage each carry one, closed by
// their own controller), and the car-unlock offers of the garage (car 2, and car 5's spare).

#include "engine/core/scene.h"

class AdsCounterPanel;
class CreditVideoAdd;

namespace content {

struct FreeCashPanel {
    engine::Node* panel = nullptr;
    CreditVideoAdd* credit = nullptr;
};

/// The free coins and diamonds panel under `parent`, hidden; its Close button runs
/// `closeMethod` on `closer` (the screen's controller, which opened it).
FreeCashPanel build_free_cash_panel(engine::Node& parent, engine::Component& closer,
                                    const char* closeMethod);
/// The same panel, closed by its own Close button (for a screen whose controller has no
/// operation that closes it).
FreeCashPanel build_free_cash_panel(engine::Node& parent);

struct CarVideoPanel {
    /// The offer shown beside the locked car (what the garage switches on and off).
    engine::Node* panel = nullptr;
    AdsCounterPanel* counter = nullptr;
};

/// The video-unlock offer of car `car` (2, or 5) under `parent`, hidden.
CarVideoPanel build_car_video_panel(engine::Node& parent, int car);

}  // namespace content
