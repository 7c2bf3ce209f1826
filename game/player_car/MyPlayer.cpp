/*
 * Makes a single delayed pass over the sources below one named child; without that child nothing
 * changes, and sources added later keep their blend.
 */
#include "game/player_car/MyPlayer.h"

#include "engine/audio/audio_source.h"

void MyPlayer::on_first_frame() { start_routine("FlattenSounds"); }

engine::Routine MyPlayer::FlattenSounds() {
    co_await engine::wait_real_seconds(1);
    audioSourceChild = node().find_child("All Audio Sources");
    if (!audioSourceChild) co_return;
    for (engine::AudioSource* s :
         audioSourceChild->get_components_in_children<engine::AudioSource>(true))
        s->set_spatial_blend(0);
}
