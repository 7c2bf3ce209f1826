#pragma once
// The social panel: three tabs (their pictures show the selected one) and the links to the
// makers' pages on the photo, social and video networks.

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace engine {
class Texture;
}  // namespace engine

class HotDeal : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> spriteList;
    std::shared_ptr<engine::Texture> spriteDown, spriteUp;
    /// The no-internet panel.
    engine::Ref<engine::Node> internetConnection;

    void disalbeAllSprite();
    void changeSelection(engine::Image* image);
    void fellowInstagram();
    void likeFacebook();
    void subscribeYoutube();

    ENGINE_METHODS(HotDeal, disalbeAllSprite, changeSelection, fellowInstagram, likeFacebook,
                   subscribeYoutube)

private:
    void OpenWhenOnline(const char* config_path);
};
