/*
 * Picks one view by the saved level number, then leaves the rest to two timed calls, PlaySound and
 * Close. Level 3 gives index 2; a missing number reads as 0, gives -1 and leaves each view off,
 * because all are cleared first.
 */
#include "game/race/RandomShots.h"

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

int RandomShots::ViewIndex(int startRace) const {
    return startRace >= 1 && startRace <= static_cast<int>(views.size()) ? startRace - 1 : -1;
}

void RandomShots::on_first_frame() {
    for (auto& v : views) links::set_active(v, false);
    const int i = ViewIndex(engine::Prefs::get_int(keys::StartRace, 0));
    if (i >= 0) links::set_active(views[static_cast<std::size_t>(i)], true);
    links::set_active(camEffects, false);
    call_later("PlaySound", 3);
    call_later("Close", 6);
    links::set_active(tutorialObj, false);
}

void RandomShots::PlaySound() {
    if (auto* source = get_component<engine::AudioSource>()) source->play();
}

void RandomShots::Close() { node().set_active(false); }
