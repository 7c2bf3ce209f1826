/*
 * Turns the car's sliding flag and speed into drift points. StartDrfit and StopDrift drive
 * isDrifting, on_frame picks the mode's method, and that method either feeds DriftingBranch, which
 * gathers points and opens the panel, or calls Bank, which moves the points into the total. Bank
 * has to run before ClosePanel, since closing resets the factor that Bank multiplies by. Routines
 * meanwhile raise the factor, probe the road and save the total.
 */
#include "game/player_car/DriftManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/format.h"
#include "game/common/SavedKeys.h"

namespace fmt = engine::ui::format;

namespace {
void show(const engine::Ref<engine::Node>& n, bool on) {
    if (n) n->set_active(on);
}
void write(const engine::Ref<engine::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}
}  // namespace

// ---- signals from the car -------------------------------------------------------------------

void DriftManager::StartDrfit() {
    // Without this, a check left from an earlier gap could fire during a later one and end the
    // drift before driftTime has passed since the last slide.
    cancel_call("CheckStop");
    isDrifting = true;
}

void DriftManager::StopDrift() { call_later("CheckStop", driftTime); }

void DriftManager::CheckStop() {
    // isDriftingTemp tells whether the car slides now, while isDrifting also spans short gaps
    // between slides.
    if (!isDriftingTemp) isDrifting = false;
}

// The gift only ever raises the total: drifts banked before it are kept.
void DriftManager::GiveRandomDriftPoints() {
    // With a gift of 120, a total of 80 becomes 120 and a total of 300 stays 300.
    totalDriftScore =
        std::max(totalDriftScore, static_cast<float>(engine::Random::range(100, 150)));
}

void DriftManager::dis() { show(DriftFailed, false); }
void DriftManager::dis2() { able = false; }

void DriftManager::SaveTotal() {
    engine::Prefs::set_int(keys::TDS, static_cast<int>(std::floor(totalDriftScore)));
}

bool DriftManager::PanelShown() const {
    // The panel's own switch decides; panelOpen_ replaces it when no panel is assigned, so the
    // callers still open and close once per drift.
    return driftScoreMenu ? driftScoreMenu->active_self() : panelOpen_;
}

// ---- set-up and routines --------------------------------------------------------------------

void DriftManager::on_first_frame() {
    call_later("GiveRandomDriftPoints", engine::Random::range(5, 10));
    // Removes the total of an earlier race, which the finish gate could otherwise read.
    engine::Prefs::delete_key(keys::TDS);
    if (roadDetection) start_routine("RoadProbe");
    totalDriftScore = 0;
    write(totalDriftScoreText, fmt::grouped(0));
    if (healthSlider) healthSlider->set_range(0, maxHealth);
    start_routine("SaveRoutine");

    const bool health = driftMode == DriftMode::Power || driftMode == DriftMode::DelayPower;
    const bool delay = driftMode == DriftMode::Delay || driftMode == DriftMode::DelayPower;
    if (healthSlider) healthSlider->node().set_active(health);
    if (health) SetHealth(0);
    if (delaySliderImage) delaySliderImage->node().set_active(delay);
    show(damageIcon, false);
}

engine::Routine DriftManager::SaveRoutine() {
    for (;;) {
        co_await engine::wait_seconds(3);
        SaveTotal();
    }
}

// The road under the probe point, ten times a second; a probe that hits nothing keeps the last
// answer.
engine::Routine DriftManager::RoadProbe() {
    for (;;) {
        if (raycastSpot) {
            const engine::Transform& t = raycastSpot->transform();
            engine::RaycastHit hit;
            if (engine::physics::raycast(t.position(), -t.up(), hit, 100) && hit.collider)
                isOnRoad = hit.collider->node().compare_tag(roadTag);
        }
        co_await engine::wait_seconds(0.1);
    }
}

engine::Routine DriftManager::FactorRoutine() {
    for (;;) {
        ShowFactor();
        // A negative delay is treated as 0. With a delay of 1, a panel open for 3.5 s has gone
        // from 1x to 4x.
        co_await engine::wait_seconds(std::max(driftFactorDelay, 0.0f));
        driftFactor += 1;
        ShowFactor();
    }
}

void DriftManager::ShowFactor() {
    write(driftFactorText, fmt::optional_decimal(driftFactor) + "x");
}

// ---- the panel and the bank -----------------------------------------------------------------

void DriftManager::OpenPanel() {
    panelOpen_ = true;
    show(driftScoreMenu, true);
    show(Drift_Smoke, true);
    start_routine("FactorRoutine");
}

void DriftManager::ClosePanel() {
    panelOpen_ = false;
    show(driftScoreMenu, false);
    show(Drift_Smoke, false);
    // Stopped before the reset, so the factor does not grow between drifts and the next one opens
    // at 1x.
    stop_routine("FactorRoutine");
    driftFactor = 1;
}

// A finished drift goes into the total, and the total straight into "TDS": the finish gate
// reads the key, and waiting for the next 3 s save could show a player who reached the target
// a loss.
void DriftManager::Bank() {
    // Idle frames call this again and again; the flag lets each drift be added only once, until
    // DriftingBranch lowers it.
    if (saved) return;
    if (driftMode == DriftMode::Normal) bestDrift = std::max(bestDrift, driftScore);
    // 40 points at a factor of 3 add 120, while bestDrift keeps the plain 40.
    totalDriftScore += driftScore * driftFactor;
    driftScore = 0;
    saved = true;
    write(totalDriftScoreText, fmt::grouped(static_cast<long long>(std::floor(totalDriftScore))));
    SaveTotal();
}

// Points pause in a gap between slides or off the road, though the drift itself stays open.
bool DriftManager::Scores() const { return isDriftingTemp && (!roadDetection || isOnRoad); }

void DriftManager::DriftingBranch(bool power) {
    // At a speed of 90 a frame adds 0.6 points in Normal mode and 0.9 in the others.
    if (Scores()) driftScore += speed / (driftMode == DriftMode::Normal ? 150.0f : 100.0f);
    if (!PanelShown()) OpenPanel();
    if (power) {
        if (isDriftingTemp) {
            // Health rises by 1 per sliding frame up to maxHealth and falls by 1 per frame in a
            // gap, never below 0 from whole values.
            SetHealth(std::min(health_ + 1, maxHealth));
        } else if (health_ > 0) {
            SetHealth(health_ - 1);
        }
    }
    write(driftScoreText, fmt::integer(static_cast<long long>(std::floor(driftScore))));
    // Tells Bank that there is a drift to add again.
    saved = false;
}

// ---- bars -----------------------------------------------------------------------------------

void DriftManager::SetHealth(float h) {
    health_ = h;
    if (healthSlider) healthSlider->set_value(h);
}

void DriftManager::SetDelayFill(float f) {
    // Clamping lets the last step land on exactly 0, where DelayFrame unlocks scoring.
    delayFill_ = std::clamp(f, 0.0f, 1.0f);
    if (delaySliderImage) delaySliderImage->set_fill_amount(delayFill_);
}

// Red with the warning icon when nearly full, yellow above 70 %, else green. A bar with no
// maximum reads as empty.
void DriftManager::HealthColour() {
    // 250 of 300 gives about 83, which falls in the yellow band.
    const float pct = maxHealth > 0 ? health_ * 100 / maxHealth : 0;
    engine::Vec4 colour{0, 1, 0, 1};
    if (pct > 90) {
        colour = {1, 0, 0, 1};
        show(damageIcon, true);
    } else if (pct > 70) {
        // The icon is left as it was in this band: still on when coming down from red, still off
        // when climbing from green.
        colour = {1, 0.92f, 0.016f, 1};
    } else {
        show(damageIcon, false);
    }
    if (healthSliderImage) healthSliderImage->color = colour;
}

// ---- every frame ----------------------------------------------------------------------------

void DriftManager::on_frame() {
    switch (driftMode) {
        case DriftMode::Normal: NormalFrame(); break;
        case DriftMode::Power: PowerFrame(); break;
        case DriftMode::Delay: DelayFrame(false); break;
        case DriftMode::DelayPower: DelayFrame(true); break;
    }
}

void DriftManager::NormalFrame() {
    if (collided) {
        if (PanelShown()) {
            ClosePanel();
            show(DriftFailed, true);
            call_later("dis", 1);
        }
        // The open drift is thrown away and marked as saved, so the Bank call after the contact
        // adds nothing for it.
        if (!saved) {
            driftScore = 0;
            saved = true;
        }
        // Keeps the drifting branch below shut until a dis2 call lowers it.
        able = true;
        call_later("dis2", 2);
        return;
    }
    if (isDrifting && !able) {
        DriftingBranch(false);
        return;
    }
    Bank();
    if (PanelShown()) ClosePanel();
}

void DriftManager::PowerFrame() {
    HealthColour();
    if (isDrifting) {
        DriftingBranch(true);
        return;
    }
    Bank();
    if (PanelShown()) ClosePanel();
    if (health_ > 0) SetHealth(health_ - 1);
}

void DriftManager::DelayFrame(bool power) {
    if (power) HealthColour();
    if (isDrifting) {
        if (delaySliderImage) delaySliderImage->node().set_active(true);
        if (!canDrift) {
            // With the default driftDelaySpeed of 10, a speed of 100 drains 2 per second, so a
            // full bar lasts half a second; a speed of 50 takes a full second.
            SetDelayFill(delayFill_ -
                         engine::Time::delta() * 0.1f * driftDelaySpeed * (speed / 100) * 2);
            if (delayFill_ <= 0) canDrift = true;
            // No panel opens and no points count while the bar drains; scoring begins on the frame
            // after it empties.
            return;
        }
        DriftingBranch(power);
        return;
    }
    // Locks scoring and refills the bar, so that each new drift has to empty it again.
    canDrift = false;
    SetDelayFill(1);
    if (delaySliderImage) delaySliderImage->node().set_active(false);
    Bank();
    if (PanelShown()) ClosePanel();
    if (power && health_ > 0) SetHealth(health_ - 1);
}
