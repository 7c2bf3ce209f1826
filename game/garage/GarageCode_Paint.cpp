// The paint shop's handlers on the garage controller: preview, select, lock, confirm, and the
// lock icons. Prices, codes and icon places come from the rows of PaintPrices.h.

#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/garage/GarageCode.h"
#include "game/garage/PaintPrices.h"

using engine::Prefs;

void GarageCode::Changecolor(int i) {
    if (SwitchCount < 0 || SwitchCount >= static_cast<int>(carBody.size())) return;
    PaintBody(SwitchCount, i);
}

void GarageCode::SelectColor(int car, int swatch) {
    Prefs::set_int(keys::Car_L1(car), swatch);
    lockPlay(false);
}

void GarageCode::apply_Car7_color(int paintIndex) {
    if (paintIndex < 1 || paintIndex > paint::kSwatches) return;
    SelectColor(7, paintIndex);
}

bool GarageCode::lockPlay(bool isLock) {
    links::set_active(lockBtn, isLock);
    links::set_active(colorAdPanel, false);
    links::set_active(selectBtn, !isLock);
    links::set_active(BuyColorPannel, isLock);
    links::set_active(nextBtn, !isLock);
    return isLock;
}

void GarageCode::LockColor(int car, int swatch) {
    const paint::LockedSwatch* row = paint::find(car, swatch);
    if (!row) return;
    if (engine::Text* t = Cash_Prices.get()) t->text = row->priceText;
    lockPlay(true);
    if (swatch == paint::kAdSwatch) {
        links::set_active(colorAdPanel, true);
        links::set_active(BuyColorPannel, false);
        colorIndex = paint::kAdSwatch;
        carIndex = car;
    }
    Prefs::set_int(keys::P1, row->code);
    pendingSwatch_ = row->code;
}

// Only the swatch whose price was shown in this visit is charged (a "P1" left from another run
// or missing charges nothing), and a swatch that is already unlocked is only selected.
void GarageCode::Check_Locks_Yes() {
    if (!pendingSwatch_) return;
    const paint::LockedSwatch* row = paint::find_by_code(Prefs::get_int(keys::P1, 0));
    if (!row || row->code != *pendingSwatch_) return;
    const bool unlocked = Prefs::get_int(keys::U_Car_L(row->car, row->swatch), 0) == 1;
    if (!unlocked) {
        const int coins = Prefs::get_int(keys::Coins, 0);
        // Every row tests at least what it charges, so the balance never goes below 0.
        if (coins < row->balanceTest) {
            links::set_active(FreeCash, true);
            return;
        }
        Prefs::set_int(keys::Coins, coins - row->charge);
        Prefs::set_int(keys::U_Car_L(row->car, row->swatch), 1);
    }
    Prefs::set_int(keys::Car_L1(row->car), row->swatch);
    lockPlay(false);
    links::set_active(BuyColorPannel, false);
}

void GarageCode::Buy_ColorPannel_No() { links::set_active(BuyColorPannel, false); }

void GarageCode::FreeCash_Close() {
    links::set_active(FreeCash, false);
    links::set_active(BuyColorPannel, false);
}

std::vector<engine::Ref<engine::Node>>* GarageCode::PaintLocks(int list) {
    std::vector<engine::Ref<engine::Node>>* lists[7] = {
        &Car1_PaintLocks, &Car2_PaintLocks, &Car3_PaintLocks, &Car4_PaintLocks,
        &Car5_PaintLocks, &Car6_PaintLocks, &Car7_PaintLocks};
    return list >= 1 && list <= 7 ? lists[list - 1] : nullptr;
}

// Icons are only ever hidden: an unlock is never taken back.
void GarageCode::RefreshPaintLocks() {
    for (const paint::LockedSwatch& row : paint::locked_swatches()) {
        const auto icon = paint::lock_icon(row.car, row.swatch);
        if (!icon) continue;
        const auto* list = PaintLocks(icon->list);
        if (!list || icon->entry < 0 || icon->entry >= static_cast<int>(list->size())) continue;
        if (Prefs::get_int(keys::U_Car_L(row.car, row.swatch), 0) == 1)
            links::set_active((*list)[static_cast<std::size_t>(icon->entry)], false);
    }
}
