#pragma once
// The rate panel after a won level: the player lights one to five stars; three or fewer offer a
// thank-you and a close, four or five the rate button, which opens the game's store page. Either
// way on leads to the level-complete panel. Once rated ("RateUs" = 1) the finish gates skip it.

#include <vector>

#include "engine/core/scene.h"

class RateUS : public engine::Component {
public:
    /// The object whose animation closes the panel.
    engine::Ref<engine::Node> PannelAnimClose;
    /// No operation uses it.
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> Thanks;
    /// The five star glows, star k at index k - 1.
    std::vector<engine::Ref<engine::Node>> Star_Glow;
    engine::Ref<engine::Node> RateUsButton;
    /// The rate panel itself.
    engine::Ref<engine::Node> RateUsPannels;
    /// The panel shown after the rating.
    engine::Ref<engine::Node> LevelCompletePannel;

    // Buttons.
    void Star1() { Stars(1); }
    void Star2() { Stars(2); }
    void Star3() { Stars(3); }
    void Star4() { Stars(4); }
    void Star5() { Stars(5); }
    /// Saves the rating first, so a store page that fails to open does not ask again.
    void RateUs();
    void Thanks_Close();

    ENGINE_METHODS(RateUS, Star1, Star2, Star3, Star4, Star5, RateUs, Thanks_Close)

private:
    void Stars(int k);
};
