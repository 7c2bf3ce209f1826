#pragma once
// A level card: releasing a touch that went down on it selects its level, clicks and shows the
// race panel.

#include "engine/core/scene.h"
#include "engine/ui/pointer_handler.h"

class ClickSound;
class LevelScript;

class CustomPointer : public engine::Component, public engine::PointerHandler {
public:
    /// The card's career level, 1..15.
    int levelNo = 0;
    engine::Ref<LevelScript> level;
    engine::Ref<ClickSound> audio;
    engine::Ref<engine::Node> raceObj;

    void addFunction();
    /// Switches off the animation player of every child of the card's grandparent.
    void disableAnimation();

    engine::PointerEventMask pointer_events() const override {
        return engine::PointerEventKind::Down | engine::PointerEventKind::Up;
    }
    void on_pointer_up(const engine::PointerEventData& e) override;

    ENGINE_METHODS(CustomPointer, addFunction, disableAnimation)
};
