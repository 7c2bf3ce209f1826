#include "game/front_end/MoveRoad.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"

void MoveRoad::on_frame() {
    if (engine::Image* image = roadMat.get()) {
        // The picture keeps its size in the texture; only where it starts moves.
        const engine::Vec2 size = image->uv_max - image->uv_min;
        image->uv_min = {image->uv_min.x, offset};
        image->uv_max = image->uv_min + size;
    }
    offset += engine::Time::delta() * scrollSpeed;
}
