#pragma once

namespace content {

/// "Scene 1": the ad package's splash, loaded by the start-up loader. The package's splash
/// card, the user-reporting panel and the ad package object (both switched off); the splash
/// switches them on at 2 s and loads "MyAds" at 4 s.
void build_splash_scene();

}  // namespace content
