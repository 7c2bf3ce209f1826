#pragma once
// Lets touches through the image on its object (it stays visible).

#include "engine/core/scene.h"
#include "engine/ui/image.h"

class HideImage : public engine::Component {
public:
    void hideImage() {
        if (auto* image = get_component<engine::Image>()) image->raycast_target = false;
    }

    ENGINE_METHODS(HideImage, hideImage)
};
