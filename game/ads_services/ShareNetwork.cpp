/*
 * The click comes before the connection test, so an offline press is heard too.
 */
#include "game/ads_services/ShareNetwork.h"

#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/ads_services/OutboundLinks.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

void ShareNetwork::shareText() {
    // A missing key reads 0, which counts as sound on; other values silence the click.
    if (engine::Prefs::get_int(keys::Sound, 0) == 0 && Click)
        engine::AudioSource::play_clip_at_point(Click, node().transform().position());
    if (!outbound::online()) {
        links::set_active(InternetAvaliability, true);
        return;
    }
    engine::Device::share_text(link);
}
