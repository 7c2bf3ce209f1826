#pragma once
// The ad ids typed into a scene object that lives once per run: the first one to reach its
// first frame stays, and every later one removes its own object as it wakes.

#include <string>

#include "engine/core/scene.h"

class AD_IDS : public engine::Component {
public:
    /// Scene values; nothing reads them.
    std::string secondaryID;
    std::string primaryBannerID;
    std::string primaryInterID;
    static inline bool once = false;

    void on_wake() override;
    void on_first_frame() override;
};
