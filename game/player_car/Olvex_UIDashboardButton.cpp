/*
 * Each click works in two steps: it changes car, quality or time state, then asks every dashboard
 * button in the scene to redraw itself, since one click can change what another button shows. Car
 * actions go to all player cars, but an image shows the state of the first one found. The lever
 * takes another path, in which its slider's listener calls ChangeGear. That listener is added on
 * the first frame and must be removed before the button goes, because it holds a bare `this`.
 */
#include "game/player_car/Olvex_UIDashboardButton.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/player_car/Olvex_CarControllerV3.h"

using Indicators = Olvex_CarControllerV3::IndicatorsOn;
using B = Olvex_UIDashboardButton::ButtonType;

// Searches the scene anew on each call, so a car that gains or loses control counts from the next
// click or redraw. `carControllers` is refilled with all cars found, also those driven by the AI;
// only the returned list is filtered.
std::vector<Olvex_CarControllerV3*> Olvex_UIDashboardButton::PlayerCars() {
    carControllers.clear();
    std::vector<Olvex_CarControllerV3*> out;
    for (auto* car : engine::find_all<Olvex_CarControllerV3>()) {
        carControllers.emplace_back(car);
        if (car->canControl && !car->AIController) out.push_back(car);
    }
    return out;
}

namespace {

// Pressing the side that is on turns it off; any other press replaces the state, so Left pressed
// during Right or All gives Left alone.
void toggle(Indicators& now, Indicators side) { now = now == side ? Indicators::Off : side; }

}  // namespace

void Olvex_UIDashboardButton::Act(Olvex_CarControllerV3& car) {
    switch (_buttonType) {
        case B::Start: car.KillOrStartEngine(); break;
        case B::ABS: car.ABS = !car.ABS; break;
        case B::ESP: car.ESP = !car.ESP; break;
        case B::TCS: car.TCS = !car.TCS; break;
        case B::Headlights:
            // High is tested first because low is on as well at that point. With low tested first,
            // the third click would set high again and the lights would never go off.
            if (car.highBeamHeadLightsOn) {
                car.lowBeamHeadLightsOn = car.highBeamHeadLightsOn = false;
            } else if (car.lowBeamHeadLightsOn) {
                car.highBeamHeadLightsOn = true;
            } else {
                car.lowBeamHeadLightsOn = true;
            }
            break;
        case B::LeftIndicator: toggle(car.indicatorsOn, Indicators::Left); break;
        case B::RightIndicator: toggle(car.indicatorsOn, Indicators::Right); break;
        case B::HazardLights: toggle(car.indicatorsOn, Indicators::All); break;
        case B::SH: car.steeringHelper = !car.steeringHelper; break;
        case B::GearUp:
            // Gears count from 0, so with six gears the last that can still shift up is 4. A car
            // in reverse goes to gear 0 instead of one above its present number.
            if (car.currentGear < car.totalGears - 1 && !car.changingGear)
                car.start_routine("ChangingGear", car.direction == -1 ? 0 : car.currentGear + 1);
            break;
        case B::GearDown:
            // From gear 0 this asks for -1, the number the lever uses for reverse; below 0 there
            // is nothing further down.
            if (car.currentGear >= 0) car.start_routine("ChangingGear", car.currentGear - 1);
            break;
        default: break;
    }
}

void Olvex_UIDashboardButton::OnClicked() {
    switch (_buttonType) {
        case B::Gear: return;
        case B::Low: engine::Application::set_quality_level(1); break;
        case B::Med: engine::Application::set_quality_level(3); break;
        case B::High: engine::Application::set_quality_level(5); break;
        case B::SlowMo:
            // An exact compare: only a scale of 0.2 goes back to 1, and any other scale becomes
            // 0.2.
            engine::Time::set_time_scale(engine::Time::time_scale() == 0.2f ? 1.0f : 0.2f);
            break;
        default:
            for (auto* car : PlayerCars()) Act(*car);
            break;
    }
    for (auto* b : engine::find_all<Olvex_UIDashboardButton>()) b->Check();
}

bool Olvex_UIDashboardButton::StateOn(const Olvex_CarControllerV3& car) const {
    switch (_buttonType) {
        case B::Start: return car.engineRunning;
        case B::ABS: return car.ABS;
        case B::ESP: return car.ESP;
        case B::TCS: return car.TCS;
        case B::Headlights: return car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
        case B::LeftIndicator: return car.indicatorsOn == Indicators::Left;
        case B::RightIndicator: return car.indicatorsOn == Indicators::Right;
        case B::Gear: return car.semiAutomaticGear;
        case B::Low: return engine::Application::quality_level() == 1;
        default: return false;
    }
}

void Olvex_UIDashboardButton::Check() {
    // Relies on the order of ButtonType: the kinds up to Low show a state, those after it keep
    // their image's colour. A new kind put before Low needs a case in StateOn, or it stays grey.
    if (static_cast<int>(_buttonType) > static_cast<int>(B::Low)) return;
    auto* image = get_component<engine::Image>();
    if (!image) return;
    const std::vector<Olvex_CarControllerV3*> cars = PlayerCars();
    const bool on = !cars.empty() && StateOn(*cars.front());
    image->color = on ? engine::Vec4(1, 1, 1, 1) : engine::Vec4(0.25f, 0.25f, 0.25f, 1);
}

void Olvex_UIDashboardButton::on_first_frame() {
    if (_buttonType != B::Gear) return;
    if (!gearSlider) gearSlider = node().get_component_in_children<engine::Slider>(true);
    if (gearSlider)
        leverListener_ =
            gearSlider->on_value_changed.add_listener([this](float v) { ChangeGear(v); });
}

void Olvex_UIDashboardButton::on_switch_on() { Check(); }

void Olvex_UIDashboardButton::ChangeGear(float value) {
    // Splits the slider into three: 0 gives 0 (drive), above 0 up to 0.5 gives 1 (neutral), above
    // 0.5 gives 2 (reverse). So 0.3 becomes 0.6 and rounds up to 1.
    const int d = static_cast<int>(std::ceil(value * 2));
    // The slider reports many values while dragged; a gear change starts only when the third
    // changes. As gearDirection begins at 0, a first value of 0 does nothing.
    if (d == gearDirection) return;
    gearDirection = d;
    for (auto* car : PlayerCars()) {
        car->semiAutomaticGear = true;
        if (d == 2) {
            car->start_routine("ChangingGear", -1);
            car->NGear = false;
        } else if (d == 1) {
            car->NGear = true;
        } else if (d == 0) {
            car->start_routine("ChangingGear", 0);
            car->NGear = false;
        }
    }
}

void Olvex_UIDashboardButton::on_switch_off() {
    if (_buttonType != B::Gear) return;
    // Undoes the flag ChangeGear set, so the cars do not stay semi-automatic once the lever is
    // off.
    for (auto* car : PlayerCars()) car->semiAutomaticGear = false;
}

void Olvex_UIDashboardButton::on_destroy() {
    if (gearSlider && leverListener_ >= 0)
        gearSlider->on_value_changed.remove_listener(leverListener_);
    leverListener_ = -1;
}
