#pragma once
// The frame-rate overlay: one for the run, kept across scene loads. Hidden until the back key
// is held, or three or more fingers stay on the screen, for 5 s; then it shows the frame time
// and the frame rate, updated four times a second, until the app ends.
//
//   wake        a second overlay destroys itself;
//   frame       the hold is timed in real time (double precision, so 300 frames of 1/60 s
//               make 5 s);
//   late frame  the text, from the real frame time (a frame of no time is skipped);
//   overlay     drawn in a 1280 x 800 frame scaled to the screen.

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"

namespace engine {
class Text;
}

class FPSDebug : public engine::Component {
public:
    engine::ui::LabelStyle fps_label;
    engine::ui::Rect fps_rect{10, 400, 100, 100};
    engine::Vec4 font_color{1, 1, 1, 1};
    int font_size = 60;
    /// Seconds the trigger has been held.
    double timer = 0;
    std::string fps_s;
    engine::Ref<engine::Text> textField;
    float fps = 60;
    float update_timer = 0.5f;

    static inline bool show = false;
    static inline engine::Ref<FPSDebug> instanceRef;

    /// "{frame ms, #.#} msf\n({fps rounded} FPS)".
    static std::string format_text(float fps);
    /// Where the text is drawn on the screen: fps_rect scaled from 1280 x 800.
    engine::ui::Rect screen_rect() const;

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_late_frame() override;
    void on_overlay() override;
};
