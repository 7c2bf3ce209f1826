#pragma once
// Primes the career flags for a start at level 1.

#include "engine/core/scene.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class StartGameScript : public engine::Component {
public:
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::Text> percentageText;
    float counter = 0;

    void startGame();

    void on_first_frame() override { startGame(); }

    ENGINE_METHODS(StartGameScript, startGame)
};
