#pragma once
// The rotating promotion: one of its tiles at a time, a new one every 3 s of real time (a
// pause does not hold it). A tile's name is its index into `linkStr`.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

class InHouseAds : public engine::Component {
public:
    /// The promoted apps' package ids.
    std::vector<std::string> linkStr;
    bool shouldAnimate = true;

    /// Opens the store page of the pressed tile's app.
    void OpenLink();

    void on_first_frame() override;

    ENGINE_METHODS(InHouseAds, OpenLink)

private:
    engine::Routine Rotate();
};

namespace promotion {
/// Switches off every child of `node` and on one chosen at random; nothing without children.
void show_one_child(engine::Node& node);
/// The package id of `list` at `index`, or nothing when the index is missing or outside.
const std::string* package_at(const std::vector<std::string>& list, std::optional<int> index);
}  // namespace promotion
