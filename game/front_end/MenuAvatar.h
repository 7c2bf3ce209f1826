#pragma once
// The avatar picture that "UserImage" names, shared by the menu and its welcome panel.

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace front_end {

/// Shows entry `index` of `pictures` in `image`. "UserImage" is a saved value: an index outside
/// the list shows entry 0 (and an empty list shows nothing).
void show_avatar(const engine::Ref<engine::Image>& image,
                 const std::vector<std::shared_ptr<engine::Texture>>& pictures, int index);

}  // namespace front_end
