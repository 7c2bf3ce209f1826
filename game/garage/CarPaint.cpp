/*
 * Turns a saved swatch number into a table index and writes that colour to the first body
 * material. on_first_frame reads the key named by row_ and hands the value to the virtual Apply,
 * which Car7Paint overrides with its own mapping. Both ways end in PaintIndex, which checks the
 * bounds.
 */
#include "game/garage/CarPaint.h"

#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "game/common/SavedKeys.h"
#include "game/garage/PaintPrices.h"

void CarPaint::on_first_frame() {
    Apply(engine::Prefs::get_int(keys::Car_L1(row_.keyCar), row_.defaultSwatch));
}

void CarPaint::PaintIndex(int index) {
    if (carBody.empty() || index < 0 || index >= static_cast<int>(clr.size())) return;
    if (engine::Material* m = carBody.front().get())
        m->color = clr[static_cast<std::size_t>(index)];
}

void CarPaint::Apply(int swatch) {
    // Here i is the swatch, counted from 1, so swatch 5 paints clr[4]. In Car7Paint i is already
    // the table index.
    i = swatch >= 1 && swatch <= paint::kSwatches ? swatch : 0;
    if (i > 0) PaintIndex(i - 1);
}

#define DD_CAR_PAINT_CHANGE(N)          \
    void Car##N##Paint::Changecolor() { \
        if (i > 0) PaintIndex(i - 1);   \
    }
DD_CAR_PAINT_CHANGE(1)
DD_CAR_PAINT_CHANGE(2)
DD_CAR_PAINT_CHANGE(3)
DD_CAR_PAINT_CHANGE(4)
DD_CAR_PAINT_CHANGE(5)
DD_CAR_PAINT_CHANGE(6)
#undef DD_CAR_PAINT_CHANGE

int Car7Paint::ColourOf(int swatch) {
    switch (swatch) {
        case 1: return 0;
        case 2: return 2;
        case 3: return 1;
        default: return swatch >= 4 && swatch <= paint::kSwatches ? swatch : 0;
    }
}

void Car7Paint::Apply(int swatch) {
    i = ColourOf(swatch);
    Changecolor(i);
}

void Car7Paint::Changecolor(int color) { PaintIndex(color); }

void Car7Paint::backCode() {
    const std::string key = keys::Car_L1(7);
    if (engine::Prefs::get_int(key, 0) <= 0) engine::Prefs::set_int(key, 1);
    PaintIndex(engine::Prefs::get_int(key, 0) - 1);
}
