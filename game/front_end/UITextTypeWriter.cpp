#include "game/front_end/UITextTypeWriter.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/front_end/TypeWriting.h"

namespace {

// The words are four spaces apart; entry 5 ends with a space. The list is its own order, not
// the level screen's.
std::vector<std::string> descriptions() {
    const std::string elimination =
        "Race    with    4    opponents    &    last    player    will    be    eliminated    by"
        "    time    20s.";
    const std::string same_car =
        "Race    with    1    opponent    with    same    car    and    same    speed.";
    return {
        "Race    with    2    opponents.",
        "Race    with    3    opponents.",
        same_car,
        elimination,
        "Cross    check    point    within    25s.",
        "Complete    a    Lap    &    make    500    drift    point    with    3    opponents. ",
        "Race    with    4    opponents.",
        elimination,
        "Race    with    1    opponent.",
        "Complete    a    Lap    &    can    hit    with    road    fance    only    3    time.",
        elimination,
        "Race    with    3    opponents.",
        same_car,
        "Complete    a    Lap    &    make    800    drift    point    with    3    opponents.",
        same_car};
}

}  // namespace

UITextTypeWriter::UITextTypeWriter() : description(descriptions()) {}

void UITextTypeWriter::on_first_frame() {
    if (node().name() != "detail") return;
    // "CLevel2" is a saved value: outside the list (16 after the last win) nothing is typed and
    // the label keeps its text.
    const int index = engine::Prefs::get_int(keys::CLevel2, 1) - 1;
    if (index < 0 || index >= static_cast<int>(description.size())) return;
    writeText(description[static_cast<std::size_t>(index)]);
}

void UITextTypeWriter::writeText(std::string text) {
    txt = get_component<engine::Text>();
    story = std::move(text);
    if (engine::Text* label = txt.get()) label->text.clear();
    start_routine(front_end::type_text(txt, story, time));
}

void UITextTypeWriter::refresh(std::string text) {
    isRefresh = true;
    stop_routines();
    writeText(std::move(text));
}

void UITextTypeWriter::on_switch_off() { stop_routines(); }
