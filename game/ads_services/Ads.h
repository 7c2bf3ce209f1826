#pragma once
// The cross-promotion button: the promoted app's store page with a referrer that names this
// game and the placement; and launching another installed app.

#include <string>

#include "engine/core/scene.h"

class Ads : public engine::Component {
public:
    /// The no-internet panel.
    engine::Ref<engine::Node> internetConnection;
    /// This game's package id, the promoted app's store link and the placement name.
    std::string packageName, link, mode;

    void Play_Button();
    void StartPackage(std::string package);
    bool CheckAppInstallation(std::string bundleId);

    ENGINE_METHODS(Ads, Play_Button, StartPackage)
};
