#pragma once
// Types a text into its own label, one character at a time. The label named "detail" types the
// entry of its own description list that belongs to the current career level when it starts.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class UITextTypeWriter : public engine::Component {
public:
    engine::Ref<engine::Text> txt;
    std::string story;
    /// Seconds per character.
    float time = 0.125f;
    bool isRefresh = false;
    /// Fifteen texts; entry "CLevel2" - 1 is typed by the "detail" label.
    std::vector<std::string> description;

    UITextTypeWriter();

    void writeText(std::string text);
    void refresh(std::string text);

    void on_first_frame() override;
    void on_switch_off() override;

    ENGINE_METHODS(UITextTypeWriter, writeText, refresh)
};
