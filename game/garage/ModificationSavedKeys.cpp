/*
 * Sells and applies the tuning of seven cars, keeping unlocks in saved preferences. The first
 * frame update reads those keys once and swaps the buttons of cars already unlocked; after that,
 * each unlock swaps its own. Unlocking and applying both store the car as the race's choice.
 */
#include "game/garage/ModificationSavedKeys.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/garage/GarageCode.h"

using engine::Prefs;

namespace {

// A car outside the list yields an empty reference instead of an out-of-bounds read, so a list may
// hold fewer than seven buttons.
engine::Ref<engine::Node> entry(const std::vector<engine::Ref<engine::Node>>& list, int car) {
    return car >= 1 && car <= static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(car - 1)]
               : nullptr;
}

engine::Text* label_of(engine::Node* txt) {
    if (!txt) return nullptr;
    if (auto* t = txt->get_component<engine::Text>()) return t;
    return txt->get_component_in_children<engine::Text>(true);
}

}  // namespace

void ModificationSavedKeys::on_first_frame() { CheckOnce = true; }

void ModificationSavedKeys::on_frame() {
    // The flag limits the restore to one pass, so the saved keys are not read again every frame.
    if (!CheckOnce) return;
    for (int n = 1; n <= 7; ++n)
        if (Prefs::get_int(keys::Car_Mod(n), 0) == 1) SwapButtons(n);
    CheckOnce = false;
}

void ModificationSavedKeys::SwapButtons(int car) {
    links::set_active(entry(ApplyLocked, car), false);
    links::set_active(entry(ApplyUnLocked, car), true);
}

void ModificationSavedKeys::ChooseForRace(int car) {
    Prefs::set_int(keys::Car_Chk_Sus, car);
    Prefs::set_int(keys::Car_Chk_Cam, car);
}

// A car already unlocked is only chosen again: the unlock is never paid twice.
void ModificationSavedKeys::ApplyLocked_(int car) {
    if (car < 1 || car > 7) return;
    const bool unlocked = Prefs::get_int(keys::Car_Mod(car), 0) == 1;
    const int coins = Prefs::get_int(keys::Coins, 0);
    // Exactly 1000 coins is enough, and a car already unlocked passes whatever the balance.
    if (!unlocked && coins < 1000) {
        links::set_active(FreeCash, true);
        return;
    }
    // A first unlock with 1500 coins leaves 500; a repeated one leaves the balance alone.
    if (!unlocked) Prefs::set_int(keys::Coins, coins - 1000);
    ChooseForRace(car);
    Prefs::set_int(keys::Car_Mod(car), 1);
    if (engine::Text* t = Check_Text.get()) t->text = "Done";
    SwapButtons(car);
}

void ModificationSavedKeys::UnLocked_Mod(int car, engine::Node* txt) {
    if (car < 1 || car > 7) return;
    ChooseForRace(car);
    engine::Text* label = car == 1 ? Check_Text.get() : label_of(txt);
    // The old text is tested before "Done" is written below, so a first press only marks the label
    // and the next one closes the panel. For car 1 an unlock has already written "Done" to
    // Check_Text, so its first apply press can close it.
    if (label && label->text == "Done") {
        // The panel closes through the garage controller, when there is one.
        if (GarageCode* g = GarageCode::Instance.get()) {
            links::set_active(g->WheelCamera, false);
            links::set_active(g->FollowCarCamera, true);
            links::set_active(g->Modification_Pannel, false);
            links::set_active(g->HideSpacPanel, true);
        }
    }
    if (label) label->text = "Done";
}
