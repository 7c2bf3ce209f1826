#pragma once
// A promotion that shows one of its tiles, chosen at random, each time it is switched on. A
// tile's button opens the app whose index is the first character of the tile's name.

#include <string>
#include <vector>

#include "engine/core/scene.h"

class InHouseVidAds : public engine::Component {
public:
    std::vector<std::string> linkStr;

    void OpenLink();

    void on_switch_on() override;

    ENGINE_METHODS(InHouseVidAds, OpenLink)
};
