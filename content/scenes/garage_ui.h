#pragma once
// The garage's interface: the top bar, the car-select view, the paint, rim and tuning panels
// and the overlays, all linked into the garage controller.

#include <string>

#include "engine/core/scene.h"

class GarageCode;
class Garage_Car_Wheels;

namespace content {

/// Builds the interface and sets the controller's and the rim shop's interface links.
void build_garage_ui(GarageCode& garage, Garage_Car_Wheels& shop);

/// The rim shop's panel and the tuning panel (garage_shops_ui.cpp), hidden.
engine::Node& build_rim_panel(engine::Node& canvas, GarageCode& garage, Garage_Car_Wheels& shop);
engine::Node& build_tuning_panel(engine::Node& canvas, GarageCode& garage);

/// The paint panel (garage_paint_ui.cpp): swatch grids, lock icons, the confirm and the ad
/// swatch's panel, under `parent`.
engine::Node& build_paint_panel(engine::Node& parent, GarageCode& garage);

namespace garage_ui {
/// A rounded card of `color` at `center`.
engine::Node& card(engine::Node& parent, const std::string& name, engine::Vec2 center,
                   engine::Vec2 size, const engine::Vec4& color);
/// A button in the garage's colours.
engine::Node& button(engine::Node& parent, const std::string& name, const std::string& text,
                     engine::Vec2 center, engine::Vec2 size, engine::Component& target,
                     const char* method, const engine::Vec4& color);
/// A centred dialog over a dimmed screen, hidden; returns the dialog's root.
engine::Node& dialog(engine::Node& parent, const std::string& name, const std::string& title,
                     const std::string& body);

inline const engine::Vec4 kPanel{0.08f, 0.09f, 0.11f, 0.88f};
inline const engine::Vec4 kAccent{0.95f, 0.6f, 0.1f, 1};
inline const engine::Vec4 kGo{0.15f, 0.62f, 0.3f, 1};
inline const engine::Vec4 kPlain{0.2f, 0.23f, 0.3f, 0.95f};
inline const engine::Vec4 kGold{1, 0.82f, 0.25f, 1};
}  // namespace garage_ui

}  // namespace content
