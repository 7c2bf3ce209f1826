/*
 * Copies the dashboard readings into texts and lamp colours, in a loop that refreshes and then
 * waits. The first frame starts the loop, and a later switch-on starts it afresh. Labels and
 * images are each optional, and without inputs a refresh does nothing.
 */
#include "game/player_car/Olvex_UIDashboardDisplay.h"

#include <cmath>

#include "engine/core/routine.h"
#include "engine/ui/format.h"
#include "game/player_car/Olvex_DashboardInputs.h"

namespace fmt = engine::ui::format;
using Indicators = Olvex_CarControllerV3::IndicatorsOn;

std::string Olvex_UIDashboardDisplay::SpeedText(float kmh, Olvex_Settings::Units units) {
    // The fraction is cut off, not rounded. A speed of 100 gives "110" in the first case and "62"
    // in the second; the km/h text ends in a line break with no unit.
    if (units == Olvex_Settings::Units::KMH)
        return fmt::integer(static_cast<long long>(std::trunc(kmh * 1.1f))) + "\n";
    return fmt::integer(static_cast<long long>(std::trunc(kmh * 0.62f))) + "\nMPH";
}

std::string Olvex_UIDashboardDisplay::GearText(const Olvex_DashboardInputs& in) {
    if (in.NGear || in.changingGear) return "N";
    // Gear counts from 0, so gear 0 reads "1". Any direction other than 1 reads "R".
    return in.direction == 1 ? fmt::fixed(in.Gear + 1, 0) : "R";
}

void Olvex_UIDashboardDisplay::on_first_frame() {
    if (!inputs) inputs = get_component<Olvex_DashboardInputs>();
    started_ = true;
    start_routine(Refreshing());
}

void Olvex_UIDashboardDisplay::on_switch_on() {
    // The first switch-on comes before on_first_frame has looked up the inputs, so it is left to
    // that method to start the loop.
    if (!started_) return;
    // Ends any loop still running, so that two never refresh side by side.
    stop_routines();
    start_routine(Refreshing());
}

engine::Routine Olvex_UIDashboardDisplay::Refreshing() {
    for (;;) {
        Refresh();
        co_await engine::wait_seconds(0.04f);
    }
}

void Olvex_UIDashboardDisplay::Refresh() {
    const Olvex_DashboardInputs* in = inputs.get();
    if (!in) return;
    if (RPMLabel) RPMLabel->text = fmt::fixed(in->RPM, 0);
    if (KMHLabel) KMHLabel->text = SpeedText(in->KMH, Settings().units);
    if (GearLabel) GearLabel->text = GearText(*in);
    const engine::Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
    auto lamp = [](engine::Ref<engine::Image>& img, bool on, const engine::Vec4& lit,
                   const engine::Vec4& dark) {
        if (img) img->color = on ? lit : dark;
    };
    lamp(ABS, in->ABS, red, white);
    lamp(ESP, in->ESP, red, white);
    lamp(Park, in->Park, red, white);
    lamp(Headlights, in->Headlights, green, white);
    const engine::Vec4 amber{1, 0.5f, 0, 1}, dim{0.5f, 0.25f, 0, 1};
    const bool all = in->indicators == Indicators::All;
    lamp(leftIndicator, all || in->indicators == Indicators::Left, amber, dim);
    lamp(rightIndicator, all || in->indicators == Indicators::Right, amber, dim);
}
