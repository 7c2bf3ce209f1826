#pragma once
// A panel of the rewarded family whose buttons do nothing; only its notice can be hidden.

#include "engine/core/scene.h"

class CreditStaticAd : public engine::Component {
public:
    engine::Ref<engine::Node> AdNotAvailable;

    void StaticAd_Button() {}
    void ShowCash() {}
    /// Hides the notice.
    void dis();

    ENGINE_METHODS(CreditStaticAd, StaticAd_Button, ShowCash, dis)
};
