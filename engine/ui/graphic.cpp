/*
 * Multiplies colour by state tint; the groups' alpha scales only opacity.
 */
#include "engine/ui/graphic.h"

namespace engine {

Vec4 Graphic::final_color(float alpha) const {
    Vec4 c = color * state_tint;
    c.a *= alpha;
    return c;
}

}  // namespace engine
