/*
 * Builds a market link from a package id and hands it to the device.
 */
#include "game/front_end/MainMenu.h"

#include "engine/device/device.h"

void MainMenu::OpenLink(std::string packageId) {
    engine::Device::open_url("market://details?id=" + packageId);
}
