#pragma once
// An image: a sprite (a texture, or a part of it) or a plain colour, drawn over the node's
// rectangle. A filled image draws only part of it: from one side (horizontal, vertical) or as a
// sweep around its centre (radial), by the fill amount 0..1.

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts: horizontal fills use Left or Right, vertical ones Bottom or Top, and
/// radial ones sweep from the direction of the side named.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    /// Null draws the plain colour.
    std::shared_ptr<Texture> sprite;
    /// The part of the texture shown (0..1, v down).
    Vec2 uv_min{0, 0};
    Vec2 uv_max{1, 1};
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    FillOrigin fill_origin = FillOrigin::Left;
    /// Radial fills sweep clockwise on screen (else counter-clockwise).
    bool fill_clockwise = true;

    float fill_amount() const { return fill_amount_; }
    /// Clamped to 0..1 (NaN reads as 0).
    void set_fill_amount(float amount);

    void draw(DrawList2D& list, const ui::UiFrame& frame, float alpha, const Vec4& clip) override;

private:
    float fill_amount_ = 1;
};

namespace ui {

/// The filled part of a unit square (0..1, y down) as triangles, three points each.
std::vector<Vec2> fill_triangles(FillMethod method, FillOrigin origin, bool clockwise,
                                 float amount);
/// Area of a list of triangles (three points each).
float triangles_area(const std::vector<Vec2>& triangles);

}  // namespace ui
}  // namespace engine
