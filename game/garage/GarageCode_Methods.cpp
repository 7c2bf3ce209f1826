// The garage controller's methods called by name: the buttons' actions, the timed steps, and
// one select and one lock handler per swatch, named after the price rows.

#include "game/garage/GarageCode.h"
#include "game/garage/PaintPrices.h"

namespace {

// The name is made from the method itself, so renaming a method also changes the name that callers
// such as call_later must use.
#define GARAGE_METHOD(m) engine::detail::make_entry<GarageCode>(#m, &GarageCode::m)

// Kept by hand: a new button action or timed step has to be added here to be found by name.
// LoadLevel, C1, RemovePannel and waitForAnimation are needed by the delayed calls in the
// controller.
std::vector<engine::MethodEntry> named_methods() {
    return {GARAGE_METHOD(Car_Right),
            GARAGE_METHOD(Car_Left),
            GARAGE_METHOD(Buy),
            GARAGE_METHOD(CarPurchased),
            GARAGE_METHOD(PurchasedCash_Close),
            GARAGE_METHOD(Next),
            GARAGE_METHOD(LoadLevel),
            GARAGE_METHOD(Back_MainMenu),
            GARAGE_METHOD(Paint),
            GARAGE_METHOD(Wheels),
            GARAGE_METHOD(Modification),
            GARAGE_METHOD(BackBtnCallBack),
            GARAGE_METHOD(Paint_Click),
            GARAGE_METHOD(Rims_Click),
            GARAGE_METHOD(DragCameraOn),
            GARAGE_METHOD(EnableScript),
            GARAGE_METHOD(C1),
            GARAGE_METHOD(C2),
            GARAGE_METHOD(RemovePannel),
            GARAGE_METHOD(waitForAnimation),
            GARAGE_METHOD(setPaint),
            GARAGE_METHOD(setCarWheel),
            GARAGE_METHOD(UpGrades),
            GARAGE_METHOD(CloseCommingSoonPannel),
            GARAGE_METHOD(Free_Cash),
            GARAGE_METHOD(Internet_Avaliability),
            GARAGE_METHOD(ErrorMessageShown),
            GARAGE_METHOD(ErrorMessageClose),
            GARAGE_METHOD(PurchaseCarFirstShown),
            GARAGE_METHOD(PurchaseCarFirstClose),
            GARAGE_METHOD(getBonusCar),
            GARAGE_METHOD(cancelBonusCar),
            GARAGE_METHOD(cancelWheel),
            GARAGE_METHOD(cancelPaint),
            GARAGE_METHOD(Changecolor),
            GARAGE_METHOD(apply_Car7_color),
            GARAGE_METHOD(Check_Locks_Yes),
            GARAGE_METHOD(Buy_ColorPannel_No),
            GARAGE_METHOD(FreeCash_Close)};
}

#undef GARAGE_METHOD

// Wraps a callable as a table entry for handlers that have no method of their own; the argument
// and the routine slot are ignored, because the car and swatch are already captured in the
// callable.
template <class F>
engine::MethodEntry handler(std::string name, F f) {
    return {std::move(name),
            [f](engine::Component& self, const engine::Arg&, std::optional<engine::Routine>&) {
                // The cast is unchecked, so these entries may only be run on a GarageCode, the
                // class whose table holds them.
                f(static_cast<GarageCode&>(self));
                return true;
            },
            false};
}

std::vector<engine::MethodEntry> all_methods() {
    // The hand-listed methods come first, then the generated ones. The lambdas capture car and
    // swatch by value, since the loop variables are gone when a button calls them.
    std::vector<engine::MethodEntry> out = named_methods();
    // Car{n}_Color{m}: every swatch of every car selects.
    for (int car = 1; car <= 7; ++car)
        for (int m = 1; m <= paint::kSwatches; ++m)
            out.push_back(handler(paint::select_handler(car, m),
                                  [car, m](GarageCode& g) { g.SelectColor(car, m); }));
    // Car{n}_Lock{m}: one per locked swatch.
    for (const paint::LockedSwatch& row : paint::locked_swatches())
        out.push_back(
            handler(paint::lock_handler(row.car, row.swatch),
                    [car = row.car, m = row.swatch](GarageCode& g) { g.LockColor(car, m); }));
    return out;
}

}  // namespace

const engine::MethodTable& GarageCode::method_table() const {
    // Built on the first call and shared by all controllers, so later calls cost nothing and the
    // returned reference stays valid after a scene unloads.
    static const engine::MethodTable table(all_methods());
    return table;
}
