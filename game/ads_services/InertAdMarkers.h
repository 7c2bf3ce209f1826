#pragma once
// Marker components that ad scenes carry with no behaviour of their own: switching their
// objects on or off changes nothing.

#include "engine/core/scene.h"

class BannerCall : public engine::Component {};
class BoxAd : public engine::Component {};
class DisableAds : public engine::Component {};
class PkgHandler : public engine::Component {};
