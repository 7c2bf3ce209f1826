// The rim shop's methods called by name: the buttons' actions and one preview per locked rim
// and one select per rim, named after the rim rows.

#include "game/garage/Garage_Car_Wheels.h"
#include "game/garage/RimPrices.h"

namespace {

// Wraps a call that needs no argument as a named table entry: the passed argument is ignored and
// the call reports success.
template <class F>
engine::MethodEntry handler(std::string name, F f) {
    return {std::move(name),
            [f](engine::Component& self, const engine::Arg&, std::optional<engine::Routine>&) {
                // The cast is unchecked, so these entries may only be run on a Garage_Car_Wheels,
                // whose method_table hands them out.
                f(static_cast<Garage_Car_Wheels&>(self));
                return true;
            },
            false};
}

std::vector<engine::MethodEntry> all_methods() {
    std::vector<engine::MethodEntry> out = {
        engine::detail::make_entry<Garage_Car_Wheels>("lockPlay", &Garage_Car_Wheels::lockPlay),
        engine::detail::make_entry<Garage_Car_Wheels>("Buy_Wheel_Button",
                                                      &Garage_Car_Wheels::Buy_Wheel_Button),
        engine::detail::make_entry<Garage_Car_Wheels>("ShowAD", &Garage_Car_Wheels::ShowAD),
        engine::detail::make_entry<Garage_Car_Wheels>("dis", &Garage_Car_Wheels::dis),
        engine::detail::make_entry<Garage_Car_Wheels>("ReSetTyre", &Garage_Car_Wheels::ReSetTyre)};
    // Adds ten selects and nine previews per car, 133 entries on top of the five fixed ones.
    for (int car = 1; car <= 7; ++car)
        for (int k = 1; k <= rims::kRims; ++k) {
            // car and k are captured by value because the entries outlive the loop.
            out.push_back(handler(rims::select_handler(car, k),
                                  [car, k](Garage_Car_Wheels& w) { w.SelectRim(car, k); }));
            // Rim 1 is free, so it gets a select but no preview.
            if (k >= 2)
                out.push_back(handler(rims::preview_handler(car, k),
                                      [car, k](Garage_Car_Wheels& w) { w.PreviewRim(car, k); }));
        }
    return out;
}

}  // namespace

const engine::MethodTable& Garage_Car_Wheels::method_table() const {
    // Built on the first call and shared by every shop; entries store no instance, since the
    // target arrives with each call.
    static const engine::MethodTable table(all_methods());
    return table;
}
