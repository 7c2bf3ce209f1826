/*
 * Edits a text by whole characters and keeps its display in step. process_keyboard() filters
 * typing through accept() and passes each change to set_text(), which stores the text, refreshes
 * the display and then notifies. Selection, presses and switching off all go through activate()
 * and deactivate(), which guard on the focus flag.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace engine {

// Keeps the characters the content type allows, as many as the limit leaves room for.
std::string InputField::accept(std::string_view typed) const {
    std::u32string have = ui::decode_utf8(text_);
    std::u32string out;
    for (char32_t c : ui::decode_utf8(typed)) {
        if (c < 32 || c == 0x7F) continue;
        if (content_type == InputContentType::IntegerNumber) {
            const bool digit = c >= '0' && c <= '9';
            // A minus counts only as the very first character: "-1-2" typed into an empty field
            // gives "-12".
            const bool sign = c == '-' && have.empty() && out.empty();
            if (!digit && !sign) continue;
        }
        // With a limit of 5 and 3 characters present, typing "abcd" keeps "ab".
        if (character_limit > 0 &&
            have.size() + out.size() >= static_cast<std::size_t>(character_limit))
            break;
        out.push_back(c);
    }
    return ui::encode_utf8(out);
}

void InputField::set_text(std::string text) {
    std::u32string cps = ui::decode_utf8(text);
    // Only the length is enforced here; the content type filters typing alone, in accept().
    if (character_limit > 0 && cps.size() > static_cast<std::size_t>(character_limit))
        cps.resize(static_cast<std::size_t>(character_limit));
    std::string cut = ui::encode_utf8(cps);
    // Setting the same text runs no event, so a listener that sets it again doesn't loop.
    if (cut == text_) return;
    text_ = std::move(cut);
    show();
    on_value_changed.invoke(text_);
}

void InputField::activate() {
    if (focused_ || !is_interactable()) return;
    focused_ = true;
    show();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the event, so a listener that leads back here doesn't end the edit twice.
    focused_ = false;
    show();
    on_end_edit.invoke(text_);
}

void InputField::process_keyboard() {
    if (!focused_) return;
    if (!Input::text_input().empty()) {
        const std::string add = accept(Input::text_input());
        if (!add.empty()) set_text(text_ + add);
    }
    if (Input::key_down(Key::Backspace) && !text_.empty()) {
        // Decoded first so that a character of several bytes is removed whole.
        std::u32string cps = ui::decode_utf8(text_);
        cps.pop_back();
        set_text(ui::encode_utf8(cps));
    }
    // Comes last so that on_end_edit carries this frame's typing.
    if (Input::key_down(Key::Return) || Input::key_down(Key::KeypadEnter)) deactivate();
}

void InputField::show() {
    if (Text* t = text_component.get()) {
        t->text = text_;
        t->caret = focused_;
    }
    if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty() && !focused_);
}

// A field that ended its edit with Return stays selected; pressing it again edits again.
void InputField::on_pointer_down(const PointerEventData& e) {
    Selectable::on_pointer_down(e);
    activate();
}

void InputField::on_select() { activate(); }
void InputField::on_deselect() { deactivate(); }
void InputField::on_switch_on() { show(); }

void InputField::on_switch_off() {
    Selectable::on_switch_off();
    // Switching off in mid-edit still reports the text through on_end_edit.
    deactivate();
}

}  // namespace engine
