/*
 * Moves the label's text into story at the first frame, then has a waiting routine pass that copy
 * to front_end::type_text, which refills the label.
 */
#include "game/front_end/TypeWriteScript.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/front_end/TypeWriting.h"

void TypeWriteScript::on_first_frame() {
    auto* label = get_component<engine::Text>();
    if (!label) return;
    // Copied before the clear, because the typing routine only appends.
    story = label->text;
    label->text.clear();
    start_routine(TypeLater());
}

engine::Routine TypeWriteScript::TypeLater() {
    co_await engine::wait_seconds(7);
    if (auto* sound = get_component<engine::AudioSource>()) sound->play();
    start_routine(front_end::type_text(get_component<engine::Text>(), story, time));
}

void TypeWriteScript::on_switch_off() { stop_routines(); }
