#pragma once
// The splash scene's controller: 2 s of game time after its first frame it switches on the
// user-reporting panel and the package object (the ad manager, its network wrappers, the probe,
// analytics and the package audio), and 2 s later it loads "MyAds".

#include <string>

#include "engine/core/component.h"

namespace ZelvoPkg {

class Splash : public engine::Component {
public:
    engine::Ref<engine::Node> userReportingPanel;
    /// The package object; it stays across scene loads once the manager wakes on it.
    engine::Ref<engine::Node> pkgManagerObj;

    engine::Routine SwitchScene(std::string sceneName);

    void on_wake() override;
    void on_first_frame() override;

    ENGINE_METHODS(Splash, SwitchScene)
};

}  // namespace ZelvoPkg
