#include "game/player_car/MyBoostManager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/BoosterEffect.h"
#include "game/player_car/PedalHandlers.h"
#include "game/race/ChangeCamera.h"

namespace {
const engine::Vec4 kDimmed{1, 1, 1, 0.5f};
}

void MyBoostManager::on_wake() { boosterAudio = get_component<engine::AudioSource>(); }

void MyBoostManager::on_first_frame() {
    lastTime = engine::Time::time();
    findAt_ = engine::Time::real_time() + 1;
}

void MyBoostManager::FindEffects() {
    findAt_ = -1;
    boostEffect = engine::find_by_tag(tags::Nitro);
    boostAirEffect = engine::find_by_tag(tags::AirEffect);
    ShowEffects(false);
}

float MyBoostManager::Fill() const {
    const engine::Image* bar = boostBar.get();
    return bar ? bar->fill_amount() : 1.0f;
}

void MyBoostManager::SetFill(float fill) {
    if (engine::Image* bar = boostBar.get()) bar->set_fill_amount(std::clamp(fill, 0.0f, 1.0f));
}

void MyBoostManager::SetButton(bool usable) {
    if (engine::Image* btn = boostBtn.get()) {
        btn->raycast_target = usable;
        btn->color = usable ? engine::Vec4(1) : kDimmed;
    }
}

void MyBoostManager::ShowEffects(bool on) {
    links::set_active(boostEffect, on);
    links::set_active(boostAirEffect, on);
}

void MyBoostManager::BoostHandler() {
    if (engine::AudioSource* audio = boosterAudio.get()) audio->play();
    isBoostPressed = true;
    SetButton(false);
    refillAt_ = engine::Time::real_time() + kRefillAfter;
}

void MyBoostManager::Refill() {
    if (refillAt_ < 0 || engine::Time::real_time() < refillAt_) return;
    // The drain runs on game time and the refill on real time: a refill due mid-boost (a long
    // pause) waits for the drain to end rather than topping the running boost up.
    if (isBoostPressed) return;
    refillAt_ = -1;
    SetFill(1);
}

void MyBoostManager::Empty() {
    ShowEffects(false);
    if (isBoostPressed)
        if (engine::AudioSource* audio = boosterAudio.get()) audio->stop();
    isBoostPressed = false;
    manualDuringBoost_ = false;
    SetButton(false);
    if (MyGasInput* gas = myGasInput.get()) gas->OnOutput();
    if (BoosterEffect* fx = boosterEffect.get()) fx->boosterUp();
    if (ChangeCamera* cams = changeCamera.get()) cams->resetCameraUp();
}

void MyBoostManager::Drain() {
    SetFill(Fill() - engine::Time::delta() * kDrainPerSecond);
    ShowEffects(true);
    if (MyGasInput* gas = myGasInput.get()) {
        const engine::Node* manual = gas->ManualIndicator.get();
        manualDuringBoost_ = manual && manual->active_in_tree();
        gas->OnInput();
    }
    if (BoosterEffect* fx = boosterEffect.get()) fx->boosterDown();
    if (ChangeCamera* cams = changeCamera.get()) cams->resetCamera();
}

void MyBoostManager::on_frame() {
    if (findAt_ >= 0 && engine::Time::real_time() >= findAt_) FindEffects();
    Refill();
    if (engine::Time::time() <= lastTime + delayTime) return;
    const float fill = Fill();
    if (fill <= 0) {
        Empty();
    } else if (fill >= 1) {
        SetButton(true);
    } else {
        SetButton(false);
    }
    if (isBoostPressed) Drain();
}

// The boost's automatic gas is saved over a manual player's choice while it runs and given
// back when the bar empties; a race left mid-boost (pause and menu, restart, quit) gives it
// back here.
void MyBoostManager::on_destroy() {
    if (isBoostPressed && manualDuringBoost_) engine::Prefs::set_int(keys::Auto_Control, 0);
}
