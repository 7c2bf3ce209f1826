#include "game/front_end/CustomPointer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/animation_player.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/ClickSound.h"
#include "game/front_end/LevelScript.h"

void CustomPointer::on_pointer_up(const engine::PointerEventData& e) {
    // Up goes to the node that took the down, so this is the release of a touch on the card.
    if (e.press_node.get() == &node()) addFunction();
}

void CustomPointer::addFunction() {
    engine::log::debug("levelNo " + std::to_string(levelNo));
    if (LevelScript* screen = level.get()) screen->Level(levelNo);
    if (ClickSound* click = audio.get()) click->Click();
    links::set_active(raceObj, true);
}

void CustomPointer::disableAnimation() {
    engine::Node* parent = node().parent();
    engine::Node* grand = parent ? parent->parent() : nullptr;
    if (!grand) return;
    for (int i = 0; i < grand->child_count(); ++i)
        if (auto* player = grand->child(i)->get_component<engine::AnimationPlayer>())
            player->set_enabled(false);
}
