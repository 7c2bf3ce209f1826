/*
 * Runs the garage from saved keys and seven shown-car flags. Entry reads the saved choice, and
 * ShowCar turns it into active nodes and the flags that ShownCar reads back for Buy, CarPurchased
 * and Next. The arrows change SwitchCount first, then CarouselStep redraws from it. Ownership is
 * not held in memory: IsOwned reads the keys at each call, and ShowOwnership sets the buttons from
 * its answer. Delayed steps are started by name, so their strings must match entries of the method
 * table.
 */
#include "game/garage/GarageCode.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/animation_player.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/garage/CameraRotate.h"
#include "game/garage/GaragePointer.h"

using engine::Prefs;

namespace {

// Sizes the per-car arrays here, which list seven values by hand. A larger count would leave a
// null flag pointer in ShowCar, so those lists must grow with it.
constexpr int kCars = templates::CarCount;

// The colour each showroom body takes on the first run, by car.
constexpr int kFirstRunColour[kCars] = {5, 3, 4, 1, 6, 2, 9};

void set_text(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}

// At most one entry stays on; an index outside the list, such as -1, hides them all.
void show_only(const std::vector<engine::Ref<engine::Node>>& list, int index) {
    for (std::size_t i = 0; i < list.size(); ++i)
        links::set_active(list[i], static_cast<int>(i) == index);
}

void play(const engine::Ref<engine::Node>& n, const char* clip) {
    if (engine::Node* node = n.get())
        if (auto* anim = node->get_component<engine::AnimationPlayer>()) anim->play(clip);
}

// A missing node counts as inactive.
bool is_active(const engine::Ref<engine::Node>& n) {
    const engine::Node* node = n.get();
    return node && node->active_self();
}

// These labels are kept apart from the amounts in CarPrice, so a price change has to be made in
// both.
const char* price_text(int car) {
    switch (car) {
        case 2: return "5000";
        case 3: return "8000";
        case 4: return "12000";
        case 7: return "20000";
        default: return "-";
    }
}

}  // namespace

// ---- Ownership ---------------------------------------------------------------------------

bool GarageCode::IsOwned(int car) {
    // The always-owned cars need no key. A missing key reads as 0, so the other cars start
    // unowned, and car 0, which ShownCar returns for no car, is rejected by the range test.
    if (car == 1 || car == 5 || car == 6) return true;
    if (car < 1 || car > kCars) return false;
    if (Prefs::get_int(keys::Car_Check(car), 0) == 1) return true;
    return car == 2 && Prefs::get_int(keys::UnLock_Car(2), 0) == 1;
}

// The result 0 also means not for sale: Buy and CarPurchased stop on it, which covers cars 1, 5
// and 6 as well as no shown car.
int GarageCode::CarPrice(int car) {
    switch (car) {
        case 2: return 5000;
        case 3: return 8000;
        case 4: return 12000;
        case 7: return 20000;
        default: return 0;
    }
}

// ShowCar leaves one flag set at most, so the first one found is the shown car.
int GarageCode::ShownCar() const {
    const bool flags[kCars] = {Car1, Car2, Car3, Car4, Car5, Car6, Car7};
    for (int i = 0; i < kCars; ++i)
        if (flags[i]) return i + 1;
    return 0;
}

// ---- Entry -------------------------------------------------------------------------------

void GarageCode::on_switch_on() { Entry(); }

void GarageCode::on_destroy() {
    // Cleared only while it still points here, so a controller that registered later keeps its
    // place.
    if (Instance.get() == this) Instance = nullptr;
}

void GarageCode::Entry() {
    set_text(Check_Score, std::to_string(Prefs::get_int(keys::Score, 0)));
    // If the tag finds nothing the old reference stays, and on_late_frame tries again while it is
    // empty.
    if (engine::Node* cam = engine::find_by_tag(tags::MainCamera)) FollowCarCamera = cam;
    Instance = this;
    FirstRunColours();
    // Written before the read below, so a first run reads 1 and shows car 1 instead of falling out
    // of range with 0.
    if (!Prefs::has_key(keys::Choose_Cars)) Prefs::set_int(keys::Choose_Cars, 1);
    const int n = Prefs::get_int(keys::Choose_Cars, 0);
    // A choice saved out of range shows no car; the carousel still starts from car 1.
    SwitchCount = n >= 1 && n <= kCars ? n - 1 : 0;
    if (n >= 1 && n <= kCars) ShowCar(n);
    engine::Application::set_quality_level(2);
    PrepareBonusCar();
    if (n >= 1 && n <= kCars) ShowOwnership(n);
}

void GarageCode::FirstRunColours() {
    if (!Prefs::has_key(keys::DefaultColor)) Prefs::set_int(keys::DefaultColor, 0);
    // The key works as a once-only mark: 0 paints the seven bodies and then becomes 1, so later
    // entries leave the materials alone.
    if (Prefs::get_int(keys::DefaultColor, 0) != 0) return;
    for (int i = 0; i < kCars; ++i) PaintBody(i, kFirstRunColour[i]);
    Prefs::set_int(keys::DefaultColor, 1);
}

void GarageCode::PaintBody(int index, int colour) {
    // Both numbers count from 0 and are checked against the real list sizes, so callers may pass
    // an index the scene has no entry for.
    if (index < 0 || index >= static_cast<int>(carBody.size())) return;
    if (colour < 0 || colour >= static_cast<int>(clr.size())) return;
    if (engine::Material* m = carBody[static_cast<std::size_t>(index)].get())
        m->color = clr[colour];
}

void GarageCode::ShowCar(int car) {
    // The five lists and the flags change together; switching one alone would show one car's
    // panels beside another car's model, or make Buy act on a car that is not on screen.
    for (auto* list : {&Cars, &Cars_Specification, &PaintPannels, &Car_Wheels, &CarModification})
        show_only(*list, car - 1);
    bool* flags[kCars] = {&Car1, &Car2, &Car3, &Car4, &Car5, &Car6, &Car7};
    for (int i = 0; i < kCars; ++i) *flags[i] = i == car - 1;
}

// The buttons follow the ownership keys, at the entry as after a carousel step, so a car that
// is not owned never offers select and an owned one never offers buy.
void GarageCode::ShowOwnership(int car) {
    links::set_active(RewardedAds12, false);
    // Car 2 is the one car with this panel, and only until it is owned; each other car hides it,
    // so it does not linger after a carousel step.
    links::set_active(RewardedAds, car == 2 && !IsOwned(2));
    if (IsOwned(car)) {
        links::set_active(BuyButton, false);
        links::set_active(selectBtn, true);
        return;
    }
    // An unowned car also loses its paint panel, which may still be open from the car shown
    // before.
    links::set_active(Paint_Pannel, false);
    set_text(Buy_Button_Text, price_text(car));
    set_text(Car_Coins, price_text(car));
    links::set_active(BuyButton, true);
    links::set_active(selectBtn, false);
}

// ---- Carousel ----------------------------------------------------------------------------

void GarageCode::Car_Right() {
    // Wraps past the last car: from index 6 the next is 7, which is not below 7, so it becomes 0
    // and car 1 shows.
    SwitchCount = SwitchCount + 1 >= kCars ? 0 : SwitchCount + 1;
    engine::log::debug("car right is working");
    CarouselStep();
}

void GarageCode::Car_Left() {
    // From index 0 the step back would be -1, so it becomes 6 and car 7 shows.
    SwitchCount = SwitchCount - 1 < 0 ? kCars - 1 : SwitchCount - 1;
    engine::log::debug("car left working");
    CarouselStep();
}

void GarageCode::CarouselStep() {
    // Each step returns to the main camera and closes the paint and rim purchase panels, because
    // they belong to the car being left. SwitchCount must already hold the new index.
    links::set_active(FollowCarCamera, true);
    links::set_active(WheelCamera, false);
    links::set_active(BuyColorPannel, false);
    links::set_active(BuyWheelPannel, false);
    links::set_active(Wheels_Pannel, false);
    const int n = SwitchCount + 1;
    RefreshRims(n);
    ShowCar(n);
    // A confirm left open would now buy the new car, since CarPurchased takes whichever car is
    // shown at that moment.
    links::set_active(PurchasedCarPannel, false);
    ShowOwnership(n);
}

// ---- Purchase ----------------------------------------------------------------------------

void GarageCode::Buy() {
    const int n = ShownCar();
    // Buy charges nothing; it only opens the confirm, and with too few coins it does nothing at
    // all. CarPurchased makes the payment.
    if (CarPrice(n) == 0 || IsOwned(n)) return;
    if (Prefs::get_int(keys::Coins, 0) >= CarPrice(n)) links::set_active(PurchasedCarPannel, true);
}

// The balance is tested again here: coins can change while the confirm is open, and a car is
// never paid twice.
void GarageCode::CarPurchased() {
    const int n = ShownCar();
    const int price = CarPrice(n);
    if (price == 0 || IsOwned(n)) {
        links::set_active(PurchasedCarPannel, false);
        return;
    }
    const int coins = Prefs::get_int(keys::Coins, 0);
    if (coins < price) {
        links::set_active(PurchasedCarPannel, false);
        return;
    }
    // With 9000 coins and car 3 shown, 1000 remain. The ownership key set next makes IsOwned true,
    // so a second confirm leaves at the test above without charging.
    Prefs::set_int(keys::Coins, coins - price);
    Prefs::set_int(keys::Car_Check(n), 1);
    links::set_active(BuyButton, false);
    // The car just bought can be chosen at once, without a step away and back.
    links::set_active(selectBtn, true);
    links::set_active(PurchasedCarPannel, false);
    if (n == 2) links::set_active(RewardedAds, false);
    if (n == 7) links::set_active(RewardedAds12, false);
}

void GarageCode::PurchasedCash_Close() { links::set_active(PurchasedCarPannel, false); }

// ---- Leaving -----------------------------------------------------------------------------

void GarageCode::Next() {
    const int n = ShownCar();
    if (n == 0) return;
    // An unbought car is never raced.
    if (!IsOwned(n)) {
        links::set_active(PurchaseCarFirst, true);
        return;
    }
    Prefs::set_int(keys::Choose_Cars, n);
    // The choice is saved before this delay starts, so LoadLevel does not need to know the car.
    call_later("LoadLevel", 0.1);
}

void GarageCode::LoadLevel() {
    Prefs::set_int(keys::Levels, 1);
    Prefs::set_int(keys::CLevel, 0);
    // PrepareBonusCar reads this key as its level, so 0 here means no bonus image at the next
    // entry unless something sets it again.
    Prefs::set_int(keys::StartRace, 0);
    engine::load_scene_async(scenes::LevelSelection);
}

void GarageCode::Back_MainMenu() {
    const int n = ShownCar();
    if (n == 1 || n == 5 || n == 6 || (n != 0 && Prefs::get_int(keys::Car_Check(n), 0) == 1))
        Prefs::set_int(keys::Choose_Cars, n);
    engine::load_scene_async(scenes::MenuScene);
}

// ---- Sub-panels --------------------------------------------------------------------------

void GarageCode::CloseAllPanels() {
    // Paint, Wheels and Modification call this first and open their own panel afterwards; called
    // last, it would hide the tuning panel that Modification has just shown.
    links::set_active(BuyWheelPannel, false);
    links::set_active(BuyColorPannel, false);
    links::set_active(Modification_Pannel, false);
    links::set_active(HideSpacPanel, false);
    links::set_active(BackBtn, true);
}

void GarageCode::Paint() {
    CloseAllPanels();
    IsPaintPanel = true;
    IsWheelPanel = isModificationPanel = false;
    links::set_active(BackBtntoMainmenu, false);
    links::set_active(Modification_Pannel, false);
    links::set_active(FollowCarCamera, true);
    links::set_active(BuyColorPannel, false);
    links::set_active(Paint_Pannel, true);
    links::set_active(Wheels_Pannel, false);
    // Puts the buttons back to the select state, undoing a buy state left by a locked swatch.
    lockPlay(false);
}

void GarageCode::Wheels() {
    CloseAllPanels();
    IsWheelPanel = true;
    IsPaintPanel = isModificationPanel = false;
    links::set_active(BackBtntoMainmenu, false);
    // The camera changes at 0.25 seconds and BW_Pannel goes at 0.5, so the change happens while
    // that panel is still up. Keep the first delay shorter than the second.
    call_later("C1", 0.25);
    call_later("RemovePannel", 0.5);
    links::set_active(Modification_Pannel, false);
    links::set_active(BW_Pannel, true);
    links::set_active(Paint_Pannel, false);
    lockPlay(false);
}

void GarageCode::Modification() {
    CloseAllPanels();
    isModificationPanel = true;
    IsWheelPanel = IsPaintPanel = false;
    links::set_active(BackBtntoMainmenu, false);
    links::set_active(Paint_Pannel, false);
    links::set_active(Wheels_Pannel, false);
    // Unlike Wheels, the close-up starts at once, with no delayed step.
    links::set_active(WheelCamera, true);
    links::set_active(FollowCarCamera, false);
    links::set_active(Modification_Pannel, true);
    lockPlay(false);
}

void GarageCode::BackBtnCallBack() {
    links::set_active(HideSpacPanel, true);
    links::set_active(BackBtn, false);
    links::set_active(BackBtntoMainmenu, true);
    links::set_active(FollowCarCamera, true);
    links::set_active(Paint_Pannel, false);
    links::set_active(Wheels_Pannel, false);
    links::set_active(Modification_Pannel, false);
    links::set_active(WheelCamera, false);
    // The panel's state is read before it is hidden, because an open panel is what tells that a
    // rim preview has to be reset.
    if (is_active(BuyWheelPannel)) {
        ResetRimPreview();
        links::set_active(BuyWheelPannel, false);
        links::set_active(selectBtn, true);
    }
    if (is_active(BuyColorPannel)) {
        // A colour previewed but not bought goes back to the car's own.
        static constexpr int kDefaultColour[kCars] = {0, 3, 4, 1, 6, 2, 9};
        if (SwitchCount >= 0 && SwitchCount < kCars)
            PaintBody(SwitchCount, kDefaultColour[SwitchCount]);
        links::set_active(BuyColorPannel, false);
    }
    links::set_active(selectBtn, true);
}

void GarageCode::Paint_Click() {
    // Paint_Click and Rims_Click work as a pair of tabs: each hides the other's panel and glow
    // before showing its own, and both drop an open colour purchase.
    links::set_active(BuyColorPannel, false);
    links::set_active(Rims_Pannel, false);
    links::set_active(Rims_Glow, false);
    links::set_active(Paint_Pannel1, true);
    links::set_active(Paint_Glow, true);
}

void GarageCode::Rims_Click() {
    links::set_active(BuyColorPannel, false);
    links::set_active(Paint_Pannel1, false);
    links::set_active(Paint_Glow, false);
    links::set_active(Rims_Pannel, true);
    links::set_active(Rims_Glow, true);
}

void GarageCode::DragCameraOn() {
    links::set_active(FollowCarCamera, true);
    links::set_active(WheelCamera, false);
}

void GarageCode::EnableScript() {
    // Does nothing if the camera is missing or carries no orbit component.
    if (engine::Node* cam = FollowCarCamera.get())
        if (auto* orbit = cam->get_component<CameraRotate>()) orbit->set_enabled(true);
}

void GarageCode::C1() {
    links::set_active(Wheels_Pannel, true);
    links::set_active(FollowCarCamera, false);
    links::set_active(WheelCamera, true);
}

void GarageCode::C2() {
    // Reverses C1, and also closes the rim purchase panel.
    links::set_active(BuyWheelPannel, false);
    links::set_active(FollowCarCamera, true);
    links::set_active(WheelCamera, false);
    links::set_active(Wheels_Pannel, false);
}

void GarageCode::RemovePannel() { links::set_active(BW_Pannel, false); }
// SlideAway starts this by name half a second after the hold ends, so the inner interface returns
// after the bars have begun moving back.
void GarageCode::waitForAnimation() { links::set_active(insideGui, true); }
// The index counts from 0 here, unlike the car numbers.
void GarageCode::setPaint(int index) { show_only(PaintPannels, index); }

// Follows the saved choice, not the car on screen; with no saved choice the index is -1 and no
// wheel set shows.
void GarageCode::setCarWheel() { show_only(Car_Wheels, Prefs::get_int(keys::Choose_Cars, 0) - 1); }

// ---- Small panels ------------------------------------------------------------------------

void GarageCode::UpGrades() { links::set_active(CommingSoonPannel, true); }
void GarageCode::CloseCommingSoonPannel() { links::set_active(CommingSoonPannel, false); }

void GarageCode::Free_Cash() {
    if (engine::Device::reachability() == engine::Reachability::NotReachable)
        links::set_active(InternetAvaliability, true);
    else
        links::set_active(FreeCash_Pannel, true);
}

void GarageCode::Internet_Avaliability() { links::set_active(InternetAvaliability, false); }
void GarageCode::ErrorMessageShown() { links::set_active(ErrorMessagePannel, true); }
void GarageCode::ErrorMessageClose() { links::set_active(ErrorMessagePannel, false); }
void GarageCode::PurchaseCarFirstShown() { links::set_active(PurchaseCarFirst, true); }
void GarageCode::PurchaseCarFirstClose() { links::set_active(PurchaseCarFirst, false); }

// ---- Bonus car ---------------------------------------------------------------------------

void GarageCode::PrepareBonusCar() {
    // The level is stored even when the image is not prepared, because getBonusCar works out its
    // car from it later.
    level = Prefs::get_int(keys::StartRace, 0);
    if (level != 3 || Prefs::get_int(keys::ShowCar(3), 0) != 0) return;
    if (engine::Image* img = carImage.get())
        if (!carSprites.empty()) img->sprite = carSprites.front();
    // Marks the image as prepared, so it is set up once and not at each entry.
    Prefs::set_int(keys::ShowCar(3), 1);
}

void GarageCode::getBonusCar() {
    // Levels past 20 would name a car 8 or more: those grant nothing.
    const int n = level / 3 + 1;
    // Integer division gives one car per three levels: level 3 gives car 2, level 6 car 3 and
    // level 20 car 7.
    if (n >= 1 && n <= kCars) {
        Prefs::set_int(keys::Car_Check(n), 1);
        Prefs::set_int(keys::UnLock_Car(n), 1);
        Prefs::set_int(keys::Choose_Cars, n);
        // Runs after the three keys are saved, so the new car is shown at once with its select
        // button. It also reloads the level, which is why the car number was worked out
        // beforehand.
        Entry();
    }
    links::set_active(bonusCar, false);
}

void GarageCode::cancelBonusCar() { links::set_active(bonusCar, false); }
void GarageCode::cancelWheel() { links::set_active(bonusCar, false); }
void GarageCode::cancelPaint() { links::set_active(bonusCar, false); }

// ---- Every frame -------------------------------------------------------------------------

void GarageCode::on_frame() {
    // Read afresh each frame, so code that changes the coins need not tell the label.
    set_text(Check_Coins, std::to_string(Prefs::get_int(keys::Coins, 0)));
    RefreshPaintLocks();
}

void GarageCode::on_late_frame() {
    if (!FollowCarCamera.get())
        if (engine::Node* cam = engine::find_by_tag(tags::MainCamera)) FollowCarCamera = cam;
    SlideAway();
}

void GarageCode::SlideAway() {
    // Check_Once lets the clips start once per hold and once per release; without it they would be
    // started again on each frame of the hold.
    if (GaragePointer::held()) {
        if (Check_Once) return;
        play(Top, "TopU");
        play(Bottom, "BottomAnimD");
        play(CarSpec, "CarSpecB");
        links::set_active(insideGui, false);
        Check_Once = true;
        return;
    }
    if (engine::Node* n = Canvas.get())
        if (auto* canvas = n->get_component<engine::Canvas>()) canvas->set_enabled(true);
    // Frames with no hold before them stop here, so the return clips play only after a slide-away.
    if (!Check_Once) return;
    play(Top, "TopD");
    play(Bottom, "BottomAnimU");
    play(CarSpec, "CarSpecF");
    Check_Once = false;
    call_later("waitForAnimation", 0.5);
}
