#pragma once
// The first-run welcome panel: the avatar to choose and the name field, filled each time the
// panel is shown.

#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Image;
class InputField;
class Text;
class Texture;
}  // namespace engine

class WelcomePanelScript : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Texture>> userImages;
    engine::Ref<engine::Image> userSprite;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::InputField> mfText;

    /// Chooses avatar i (an index outside the pictures is ignored).
    void setUserImage(int i);

    void on_switch_on() override;

    ENGINE_METHODS(WelcomePanelScript, setUserImage)
};
