/*
 * Swaps its own object for the tutorial dialog, and rewinds each list by showing entry 0 and
 * hiding the rest.
 */
#include "game/front_end/InstructionDialog.h"

#include "game/common/SceneLinks.h"

void InstructionDialog::startTutorial() {
    links::set_active(tutorialdialog, true);
    node().set_active(false);
}

void InstructionDialog::resetAnimation() {
    for (auto* list : {&tiltControls, &steerControls, &buttonControls})
        for (std::size_t i = 0; i < list->size(); ++i) links::set_active((*list)[i], i == 0);
}
