#pragma once
// The typing routine both typewriters share: one character appended per `seconds` of game
// time, so a pause holds the typing.

#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {
class Text;
}

namespace front_end {

/// Appends the characters of `story` to `label` one by one, waiting `seconds` (scaled) after
/// each. Ends early when the label is gone.
engine::Routine type_text(engine::Ref<engine::Text> label, std::string story, float seconds);

}  // namespace front_end
