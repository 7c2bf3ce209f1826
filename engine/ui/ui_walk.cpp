/*
 * Does the clip arithmetic for the tree walk; a negative width stands for no clip, so each
 * function handles it apart from real rectangles.
 */
#include "engine/ui/ui_walk.h"

namespace engine::ui {

Clip narrow(const Clip& clip, const Rect& r) {
    if (clip.z < 0) return {r.x, r.y, r.width, r.height};
    const Rect n = intersect({clip.x, clip.y, clip.z, clip.w}, r);
    return {n.x, n.y, n.width, n.height};
}

bool inside(const Clip& clip, Vec2 p) {
    if (clip.z < 0) return true;
    return Rect{clip.x, clip.y, clip.z, clip.w}.contains(p);
}

bool empty(const Clip& clip) { return clip.z >= 0 && (clip.z <= 0 || clip.w <= 0); }

}  // namespace engine::ui
