#pragma once
// A text field. Pressing it selects it and starts editing: typed text is appended (up to the
// character limit, counted in characters, 0 for none), Backspace removes the last character,
// Return ends the edit. Selecting anything else ends the edit too. on_value_changed runs on every
// change, on_end_edit once at the end with the text.

#include <string>

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Selectable {
public:
    /// Shows the text.
    Ref<Text> text_component;
    /// Shown while the text is empty and the field is not being edited.
    Ref<Graphic> placeholder;
    int character_limit = 0;
    InputContentType content_type = InputContentType::Standard;
    UiEvent<std::string> on_value_changed;
    UiEvent<std::string> on_end_edit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit); on_value_changed runs when it changes.
    void set_text(std::string text);
    bool is_focused() const { return focused_; }
    /// Starts or ends editing (the event system does it on selection).
    void activate();
    void deactivate();

    /// Applies this frame's typing; the event system calls it for the selected field.
    void process_keyboard();

    void on_pointer_down(const PointerEventData& e) override;
    void on_select() override;
    void on_deselect() override;
    void on_switch_on() override;
    void on_switch_off() override;

private:
    std::string accept(std::string_view typed) const;
    void show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
