#pragma once
// A desktop tool: a small window with the frame rate (" FPS"), dragged with the mouse.

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/rect.h"

class FPSDisplay : public engine::Component {
public:
    /// Screen pixels.
    engine::ui::Rect window{20, 20, 170, 44};
    std::string text;

    void on_frame() override;
    void on_overlay() override;

private:
    bool dragging_ = false;
};
