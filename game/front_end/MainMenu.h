#pragma once
// Opens another app's page in the store.

#include <string>

#include "engine/core/scene.h"

class MainMenu : public engine::Component {
public:
    /// Opens "market://details?id=" + `packageId` through the device's opener.
    void OpenLink(std::string packageId);

    ENGINE_METHODS(MainMenu, OpenLink)
};
