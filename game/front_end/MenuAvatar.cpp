/*
 * Puts one picture of a list into an image, with entry 0 standing in for an index outside the
 * list.
 */
#include "game/front_end/MenuAvatar.h"

#include "engine/ui/image.h"

namespace front_end {

void show_avatar(const engine::Ref<engine::Image>& image,
                 const std::vector<std::shared_ptr<engine::Texture>>& pictures, int index) {
    engine::Image* target = image.get();
    if (!target || pictures.empty()) return;
    // With three pictures, -1 and 3 both become 0; the empty check above guarantees that entry 0
    // exists.
    if (index < 0 || index >= static_cast<int>(pictures.size())) index = 0;
    target->sprite = pictures[static_cast<std::size_t>(index)];
}

}  // namespace front_end
