#include "game/player_car/DriftManager.h"

void DriftManager::StartDrfit() {
    cancel_call("CheckStop");
    isDrifting = true;
}

void DriftManager::StopDrift() { call_later("CheckStop", driftTime); }

void DriftManager::CheckStop() {
    if (!isDriftingTemp) isDrifting = false;
}
