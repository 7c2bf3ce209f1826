/*
 * Runs the rim purchase, with saved preferences carrying state from one button press to the next.
 * A preview shows the rim and stores its code in "CarWheels"; the buy decodes that code, then
 * equips, charges, starts a video or opens the free-coins panel. A finished video comes back
 * through a callback and unlocks the key held in WheelName. Ownership and the fitted rim are
 * separate keys, and the frame update reads ownership to hide lock overlays.
 */
#include "game/garage/Garage_Car_Wheels.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/services/secondary_ads.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/garage/CarTyre_SavedKeys.h"
#include "game/garage/RimPrices.h"

using engine::Prefs;

namespace {

void show_entry(const std::vector<engine::Ref<engine::Node>>& list, int k) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(i) != k) links::set_active(list[i], false);
    // Entry k is shown after the others are hidden, so it stays visible even if its node fills
    // another slot too. A k outside the list leaves every entry hidden.
    if (k >= 0 && k < static_cast<int>(list.size()))
        links::set_active(list[static_cast<std::size_t>(k)], true);
}

}  // namespace

void Garage_Car_Wheels::on_first_frame() { Instance = this; }

void Garage_Car_Wheels::on_destroy() {
    // Clears the shared reference only while it still points here, so destroying an old shop
    // cannot drop a newer one that has already registered.
    if (Instance.get() == this) Instance = nullptr;
}

void Garage_Car_Wheels::lockPlay(bool isLock) {
    links::set_active(lockBtn, isLock);
    links::set_active(selectBtn, !isLock);
    links::set_active(Buy_Wheel, isLock);
    links::set_active(nextBtn, !isLock);
}

void Garage_Car_Wheels::ShowPrompt(bool video) {
    links::set_active(Watch_RewardedAd, video);
    links::set_active(Text_To_Purchase, !video);
}

// The prompt says what the buy will do: the video only where the buy would start it, that is
// rim 2 of cars 1..6 with fewer coins than its price.
void Garage_Car_Wheels::PreviewRim(int car, int k) {
    // The range check protects the array index car - 1 below, and k starts at 2 because rim 1 is
    // free and has no pending code.
    if (car < 1 || car > 7 || k < 2 || k > rims::kRims) return;
    for (const auto& list : Tyres_Car[static_cast<std::size_t>(car - 1)]) show_entry(list, k);
    ShowPrompt(rims::video_unlock(car, k) && Prefs::get_int(keys::Coins, 1) < rims::price(k));
    if (engine::Text* t = Cash_Prices.get()) t->text = rims::price_text(k);
    links::set_active(Buy_Wheel, true);
    lockPlay(true);
    // The buy acts on this code alone, so a later preview replaces the rim that would be bought.
    Prefs::set_int(keys::CarWheels, rims::code(car, k));
}

void Garage_Car_Wheels::SelectRim(int car, int k) {
    Prefs::set_int(keys::Car_Tyre(car), k);
    RaiseTyreFlag(car);
    lockPlay(false);
}

void Garage_Car_Wheels::Equip(int car, int k) {
    Prefs::set_int(keys::Car_Tyre(car), k);
    links::set_active(Buy_Wheel, false);
    RaiseTyreFlag(car);
    lockPlay(false);
    UnlockWheel = true;
}

// "CarWheels" is never cleared, so a rim already owned (bought before, or by its video) is
// only equipped: it is never paid twice.
void Garage_Car_Wheels::Buy_Wheel_Button() {
    // With nothing previewed yet the default 0 decodes to no rim, and the press does nothing.
    const auto rim = rims::decode(Prefs::get_int(keys::CarWheels, 0));
    if (!rim) return;
    if (rims::owned(rim->car, rim->k)) {
        Equip(rim->car, rim->k);
        return;
    }
    const int price = rims::price(rim->k);
    const int coins = Prefs::get_int(keys::Coins, 0);
    if (coins >= price) {
        // Equip saves only the fitted rim, so ownership must be written here as well. With 1200
        // coins, rim 5 at 1000 leaves 200 and sets its key to 1.
        Prefs::set_int(keys::Coins, coins - price);
        Prefs::set_int(rims::key(rim->car, rim->k), 1);
        Equip(rim->car, rim->k);
        return;
    }
    if (rims::video_unlock(rim->car, rim->k)) {
        // The key is set before the video starts because the callback has no other record of which
        // rim to unlock.
        WheelName = rims::key(rim->car, rim->k);
        ShowAD("rewardedVideo");
        return;
    }
    if (rim->k <= 3) WheelName = rims::key(rim->car, rim->k);
    links::set_active(FreeCash, true);
}

void Garage_Car_Wheels::ShowNotice() {
    links::set_active(AdNotAvailable, true);
    // The delayed call names its method as a string, so renaming dis means changing this text and
    // its entry in the method table too.
    call_later("dis", 1.9);
}

void Garage_Car_Wheels::ShowAD(std::string zone) {
    if (!engine::SecondaryAds::is_ready()) {
        ShowNotice();
        return;
    }
    // The video can end after the shop is gone, so the callback holds a Ref and checks it instead
    // of capturing a raw pointer.
    engine::Ref<Garage_Car_Wheels> self(this);
    engine::ShowOptions options;
    options.result_callback = [self](engine::ShowResult result) {
        if (Garage_Car_Wheels* me = self.get()) me->AdCallbackhanler(result);
    };
    engine::SecondaryAds::show(zone, std::move(options));
}

// Owned means exactly 1, so the video writes 1 (a second video must not lock the rim again);
// with no rim waiting it writes nothing.
void Garage_Car_Wheels::AdCallbackhanler(engine::ShowResult result) {
    if (result == engine::ShowResult::Failed) {
        ShowNotice();
        engine::log::debug("Ad failed");
        return;
    }
    if (result == engine::ShowResult::Skipped) {
        engine::log::debug("Ad Skipped");
        return;
    }
    // Results other than Failed and Skipped count as a finished video. It grants ownership but
    // does not fit the rim, as Equip would.
    ShowPrompt(false);
    links::set_active(Buy_Wheel, false);
    if (!WheelName.empty()) Prefs::set_int(WheelName, 1);
}

void Garage_Car_Wheels::dis() { links::set_active(AdNotAvailable, false); }

// Only the visible nodes change: the pending code in "CarWheels" and the saved fitted rims stay as
// they were.
void Garage_Car_Wheels::ReSetTyre() {
    for (const auto& car : Tyres_Car)
        for (const auto& list : car) show_entry(list, 0);
}

void Garage_Car_Wheels::on_frame() {
    if (!UnlockWheel) return;
    for (int car = 1; car <= 7; ++car) {
        // Overlay lists are not in car order: car 1 uses list 2, which is index 1 here.
        const auto& list = CarWheels_Lock[static_cast<std::size_t>(rims::overlay_list(car) - 1)];
        // Rim k is covered by entry k - 2, so rim 10 is entry 8; rims beyond the end of a shorter
        // list are skipped.
        for (int k = 2; k <= rims::kRims; ++k)
            if (k - 2 < static_cast<int>(list.size()) && rims::owned(car, k))
                links::set_active(list[static_cast<std::size_t>(k - 2)], false);
    }
    UnlockWheel = true;
}
