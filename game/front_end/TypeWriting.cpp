/*
 * Appends a by-value story to a label, one char and one wait at a time.
 */
#include "game/front_end/TypeWriting.h"

#include "engine/ui/text.h"

namespace front_end {

engine::Routine type_text(engine::Ref<engine::Text> label, std::string story, float seconds) {
    for (char c : story) {
        // Fetched anew on each pass, since the label may vanish during a wait.
        engine::Text* text = label.get();
        if (!text) co_return;
        text->text += c;
        co_await engine::wait_seconds(seconds);
    }
}

}  // namespace front_end
