#pragma once

namespace content {

/// "Splash": the game's first scene. The package's splash card, the user-reporting panel and
/// the ad package object (both switched off); the splash switches them on at 2 s and loads
/// "MyAds" at 4 s.
void build_splash_scene();

/// "MyAds": for now hands straight over to the title card ("Boot"), until the front end's
/// start-up hand-off takes this scene over.
void build_my_ads_scene();

}  // namespace content
