#pragma once
// The garage controller: the showroom carousel, buying and choosing cars, the paint shop, the
// sub-panels (paint, rims, tuning), leaving the garage, the interface that slides away while
// the screen is held, and the first-run colours of the showroom cars.
//
//   switch on    the entry: labels, first-run colours, the saved choice shown, its buttons set
//                from the ownership keys, quality 2, the bonus-car image (also run again by
//                getBonusCar);
//   every frame  coin label and the paint lock icons; after all updates, the slide-away.
//
// Cars are numbered 1..7 as saved in "Choose_Cars"; every per-car list is indexed by car - 1.
// The paint handlers Car{n}_Color{m} and Car{n}_Lock{m} are generated from the price rows
// (PaintPrices.h), so the method table is built by hand in GarageCode_Methods.cpp.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Image;
class Material;
class Text;
class Texture;
}  // namespace engine

class GarageCode : public engine::Component {
public:
    /// The controller of the loaded garage scene; gone once the scene unloads.
    static inline engine::Ref<GarageCode> Instance;

    // ---- Texts ----
    engine::Ref<engine::Text> Check_Score, Check_Coins, Car_Coins, Buy_Button_Text, Cash_Prices;

    // ---- Per-car lists (7 entries, car n at n - 1) ----
    std::vector<engine::Ref<engine::Node>> Cars, Cars_Specification, PaintPannels, Car_Wheels,
        CarModification;

    // ---- The car-select view ----
    engine::Ref<engine::Node> HideSpacPanel, BackBtntoMainmenu, BuyButton, selectBtn, lockBtn,
        nextBtn;
    /// The video-unlock panels of car 2 and car 5.
    engine::Ref<engine::Node> RewardedAds, RewardedAds12;

    // ---- Sub-panels ----
    engine::Ref<engine::Node> BackBtn, BW_Pannel, Paint_Pannel, Paint_Pannel1, Rims_Pannel,
        Paint_Glow, Rims_Glow, Wheels_Pannel, Modification_Pannel, BuyWheelPannel, BuyColorPannel,
        colorAdPanel;

    // ---- Overlays ----
    engine::Ref<engine::Node> PurchasedCarPannel, FreeCash, FreeCash_Pannel, InternetAvaliability,
        CommingSoonPannel, ErrorMessagePannel, PurchaseCarFirst, bonusCar;

    // ---- Cameras ----
    /// The main camera (found by the tag "MainCamera"), carrying the orbit camera.
    engine::Ref<engine::Node> FollowCarCamera;
    /// The close-up camera, carrying the glide.
    engine::Ref<engine::Node> WheelCamera;

    // ---- The slide-away ----
    engine::Ref<engine::Node> Canvas, Top, Bottom, CarSpec, insideGui;

    // ---- Colours ----
    /// The body materials of the seven showroom models.
    std::vector<std::shared_ptr<engine::Material>> carBody;
    /// The colour table (12 entries; swatch m previews entry m - 1).
    std::vector<engine::Vec4> clr;
    /// The lock icons of each car's locked swatches (which list serves which car is in
    /// PaintPrices.cpp).
    std::vector<engine::Ref<engine::Node>> Car1_PaintLocks, Car2_PaintLocks, Car3_PaintLocks,
        Car4_PaintLocks, Car5_PaintLocks, Car6_PaintLocks, Car7_PaintLocks;

    // ---- Bonus car ----
    std::vector<std::shared_ptr<engine::Texture>> carSprites;
    engine::Ref<engine::Image> carImage;
    int level = 1;

    // ---- State ----
    /// The carousel index 0..6.
    int SwitchCount = 0;
    bool Car1 = false, Car2 = false, Car3 = false, Car4 = false, Car5 = false, Car6 = false,
         Car7 = false;
    /// The sub-panel opened last (the close-up camera's view follows it).
    bool IsWheelPanel = false, IsPaintPanel = false, isModificationPanel = false;
    /// The slide-away ran for the current hold.
    bool Check_Once = false;
    /// The ad swatch waiting for its video.
    int colorIndex = 0, carIndex = 0;

    // ---- Showroom and purchase ----
    void Car_Right();
    void Car_Left();
    void Buy();
    void CarPurchased();
    void PurchasedCash_Close();
    void Next();
    void LoadLevel();
    void Back_MainMenu();

    // ---- Sub-panels ----
    void Paint();
    void Wheels();
    void Modification();
    void BackBtnCallBack();
    void Paint_Click();
    void Rims_Click();
    void DragCameraOn();
    void EnableScript();
    void C1();
    void C2();
    void RemovePannel();
    void waitForAnimation();
    void setPaint(int index);
    void setCarWheel();

    // ---- Small panels ----
    void UpGrades();
    void CloseCommingSoonPannel();
    void Free_Cash();
    void Internet_Avaliability();
    void ErrorMessageShown();
    void ErrorMessageClose();
    void PurchaseCarFirstShown();
    void PurchaseCarFirstClose();
    void getBonusCar();
    void cancelBonusCar();
    void cancelWheel();
    void cancelPaint();

    // ---- Paint shop (GarageCode_Paint.cpp) ----
    /// Previews colour `i` on the shown car; nothing is saved.
    void Changecolor(int i);
    /// The select handler Car{n}_Color{m}.
    void SelectColor(int car, int swatch);
    /// Car 7's select by index (1..12; other values are ignored).
    void apply_Car7_color(int paintIndex);
    /// The lock handler Car{n}_Lock{m}.
    void LockColor(int car, int swatch);
    void Check_Locks_Yes();
    void Buy_ColorPannel_No();
    void FreeCash_Close();
    /// Shows the buy state of the paint shop (true) or its select state (false).
    bool lockPlay(bool isLock);

    /// The car shown in the carousel (1..7), or 0 when no shown-car flag is set.
    int ShownCar() const;
    /// Owned per the ownership keys: cars 1, 5 and 6 always, car 2 also when unlocked by
    /// videos.
    static bool IsOwned(int car);
    /// The coins car `car` costs (0 for the cars that are never offered).
    static int CarPrice(int car);

    void on_switch_on() override;
    void on_frame() override;
    void on_late_frame() override;
    void on_destroy() override;

    const engine::MethodTable& method_table() const override;

private:
    void Entry();
    void FirstRunColours();
    void ShowCar(int car);
    void CarouselStep();
    void ShowOwnership(int car);
    void PrepareBonusCar();
    void CloseAllPanels();
    void SlideAway();
    void RefreshPaintLocks();
    std::vector<engine::Ref<engine::Node>>* PaintLocks(int list);
    /// Sets the colour of body material `index` (a missing entry does nothing).
    void PaintBody(int index, int colour);

    // The rim shop's calls (GarageCode_Rims.cpp).
    void ResetRimPreview();
    void RefreshRims(int car);

    /// The code of the locked swatch whose lock handler ran in this visit of the garage; the
    /// confirm charges for nothing else.
    std::optional<int> pendingSwatch_;
};
