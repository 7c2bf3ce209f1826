#include "game/ads_services/TelemetryInit.h"

void TelemetryInit::GameplayTelemetryEventNew(std::string) {}
void TelemetryInit::on_wake() {
    if (!_Instance) _Instance = this;
}
void TelemetryInit::on_first_frame() {}
