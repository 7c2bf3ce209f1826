#pragma once
// The dashboard's labels and lamps, refreshed 25 times a second from the readings of the
// dashboard inputs on the same object: engine speed, speed (km/h shown 10 % high, as the
// gauge's face reads; mph converted once, as the needle is), gear ("N" while in neutral or
// shifting, "R" in reverse), and the ABS, ESP, handbrake, head light and indicator lamps.

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_DashboardInputs;

class Olvex_UIDashboardDisplay : public engine::Component {
public:
    engine::Ref<Olvex_DashboardInputs> inputs;
    engine::Ref<engine::Text> RPMLabel, KMHLabel, GearLabel;
    engine::Ref<engine::Image> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator;

    /// The labels' texts for the readings, by the settings' units.
    static std::string SpeedText(float kmh, Olvex_Settings::Units units);
    static std::string GearText(const Olvex_DashboardInputs& in);

    /// One refresh of the labels and lamps.
    void Refresh();

    void on_first_frame() override;
    void on_switch_on() override;

private:
    engine::Routine Refreshing();
    Olvex_Settings& Settings() { return Olvex_Settings::Cached(settings_); }

    std::shared_ptr<Olvex_Settings> settings_;
    bool started_ = false;
};
