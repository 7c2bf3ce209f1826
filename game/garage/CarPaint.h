#pragma once
// The race paint appliers Car1Paint..Car7Paint: at the race scene's first frame each reads one
// car's saved swatch and paints entry 0 of its body materials with a colour of its own table.
// A swatch of 0 or out of range leaves the model as authored (Car7Paint then takes colour 0).
//
// Which key each class reads is fixed, not which model it sits on: Car1Paint reads car 2's
// swatch and Car2Paint car 1's, so the scene puts each on the model whose key it reads.
//
//   class      key        default  swatch k -> colour
//   Car1Paint  "Car2_L1"  0        1..12 -> clr[k - 1]
//   Car2Paint  "Car1_L1"  1        1..12 -> clr[k - 1]
//   Car3..6    "CarN_L1"  0        1..12 -> clr[k - 1]
//   Car7Paint  "Car7_L1"  0        1 -> clr[0], 2 -> clr[2], 3 -> clr[1], 4..12 -> clr[k],
//                                  else clr[0] (its table holds 13 colours)

#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Material;
}

class CarPaint : public engine::Component {
public:
    /// Entry 0 is painted.
    std::vector<std::shared_ptr<engine::Material>> carBody;
    /// This applier's own colours.
    std::vector<engine::Vec4> clr;

    /// The colour chosen at start (0: none).
    int chosen() const { return i; }

    void on_first_frame() override;

protected:
    struct Row {
        int keyCar;
        int defaultSwatch;
    };
    explicit CarPaint(Row row) : row_(row) {}
    /// Paints clr[index] onto carBody[0]; an index past the table does nothing.
    void PaintIndex(int index);
    /// What the first frame does with the swatch read.
    virtual void Apply(int swatch);

    int i = 0;

private:
    Row row_;
};

#define DD_CAR_PAINT(N, KEY_CAR, DEFAULT)                 \
    class Car##N##Paint : public CarPaint {               \
    public:                                               \
        Car##N##Paint() : CarPaint({KEY_CAR, DEFAULT}) {} \
        /** Paints the chosen swatch (none when 0). */    \
        void Changecolor();                               \
        ENGINE_METHODS(Car##N##Paint, Changecolor)        \
    };

DD_CAR_PAINT(1, 2, 0)
DD_CAR_PAINT(2, 1, 1)
DD_CAR_PAINT(3, 3, 0)
DD_CAR_PAINT(4, 4, 0)
DD_CAR_PAINT(5, 5, 0)
DD_CAR_PAINT(6, 6, 0)
#undef DD_CAR_PAINT

class Car7Paint : public CarPaint {
public:
    Car7Paint() : CarPaint({7, 0}) {}
    /// Paints clr[color].
    void Changecolor(int color);
    /// Makes sure car 7 has a swatch (1 when none) and paints clr[swatch - 1].
    void backCode();
    /// The table index a swatch paints.
    static int ColourOf(int swatch);

    ENGINE_METHODS(Car7Paint, Changecolor, backCode)

protected:
    void Apply(int swatch) override;
};
