/*
 * Pushes hudColor into the sliders once on waking, then reads it back from them each frame, so
 * later changes must go through the sliders. Unless all three are set, neither happens.
 */
#include "game/player_car/Olvex_DashboardColors.h"

void Olvex_DashboardColors::on_wake() {
    if (huds.empty()) {
        set_enabled(false);
        return;
    }
    if (!Sliders()) return;
    hudColor_R->set_value(hudColor.r);
    hudColor_G->set_value(hudColor.g);
    hudColor_B->set_value(hudColor.b);
}

void Olvex_DashboardColors::on_frame() {
    if (!Sliders()) return;
    hudColor = {hudColor_R->value(), hudColor_G->value(), hudColor_B->value(), 1};
    for (auto& img : huds)
        if (img) img->color = engine::Vec4(hudColor.r, hudColor.g, hudColor.b, img->color.a);
}
