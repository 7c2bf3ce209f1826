#pragma once
// A desktop tool: L saves the screen as a numbered picture in the data directory (the number
// kept in "ScreenshotIndex"); W and S move its object forward and back (four times faster with
// the left Shift key held), A and D sideways.

#include <filesystem>

#include "engine/core/scene.h"

class TakeScreenshot : public engine::Component {
public:
    /// Units per second.
    float speed = 10;

    /// Saves the next numbered picture; false (and a log line) when nothing draws frames.
    bool Capture();
    /// The file the next picture goes to.
    static std::filesystem::path next_file();

    void on_frame() override;
};
