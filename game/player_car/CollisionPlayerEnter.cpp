/*
 * Counts the player's hits in a saved key that the pieces share. on_contact_begin adds a hit and
 * disarms the piece, on_frame then compares the count with the limit, and the departure of the
 * last touching collider schedules CountAgain, which arms the piece again.
 */
#include "game/player_car/CollisionPlayerEnter.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/PlayerTouch.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/VarnokPosition.h"

using engine::Prefs;

namespace {

bool is_player(const engine::Contact& contact) {
    return contact.collider && player_touch::is_player(*contact.collider);
}

}  // namespace

void CollisionPlayerEnter::on_first_frame() {
    // The key outlives the scene, so it is cleared here to start the count from 0.
    Prefs::delete_key(keys::CalculateHits);
    const VarnokPosition* grid = VarnokPosition::quorinInstance.get();
    fenceLevel_ = grid && grid->levelName == kFenceLevel;
    if (!fenceLevel_) return;
    Check_Hit = true;
    engine::log::info("check hit check is working ");
}

void CollisionPlayerEnter::on_contact_begin(const engine::Contact& contact) {
    if (!is_player(contact)) return;
    // Counted before the Check_Hit test, so that begins and ends stay paired while the piece is
    // disarmed.
    ++touching_;
    if (!Check_Hit) return;
    const int hits = Prefs::get_int(keys::CalculateHits, 0) + 1;
    Prefs::set_int(keys::CalculateHits, hits);
    Hits = true;
    if (engine::Text* text = Show_Hits.get())
        text->text = std::to_string(hits) + "/" + std::to_string(kAllowedHits);
    // Disarming at the first touch makes several colliders of one car count as a single hit.
    Check_Hit = false;
}

void CollisionPlayerEnter::on_contact_end(const engine::Contact& contact) {
    if (!is_player(contact)) return;
    // The clamp stops an end without a matching begin from taking the number below 0.
    touching_ = std::max(0, touching_ - 1);
    // Only the fence level's pieces ever count; elsewhere a touch arms nothing.
    if (touching_ == 0 && fenceLevel_) call_later("CountAgain", 5);
}

void CollisionPlayerEnter::CountAgain() { Check_Hit = true; }

void CollisionPlayerEnter::on_frame() {
    if (!Hits) return;
    if (Prefs::get_int(keys::CalculateHits, 0) > kAllowedHits)
        CheckPoints_Time_C10::Check_GameOver = true;
    Hits = false;
}
