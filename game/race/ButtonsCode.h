#pragma once
// The play-scene controller: race-scene start-up (level-start events, banner, graphics quality,
// HUD), the HUD buttons Pause, Resume, Restart and Main Menu, and the race flags, the
// class-wide values through which the level directors hand the car to the player.
//
// Order the scene keeps: every wake writes "EndTutorial" = 1, so the controller's node is off
// when the race scene loads and is switched on only after the level activator has read that key
// (otherwise the tutorial level could never be reached).
//
//   wake         tutorial marked done, badge arrow chosen, race flags reset; the NOS button is
//                enabled 5 s later (EnableBoost);
//   switch on    the level-start analytics events;
//   first frame  banner shown, rectangle placed and hidden, quality 0, time scale 1, the HUD
//                switched on 0.5 s later (Check2), the level panel follows "Levels" for 1 s.

#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Image;
}

class ButtonsCode : public engine::Component {
public:
    // ---- Race flags and other class-wide values (they outlive scene loads) ----
    /// The player's steering reaches the player car only while set.
    static inline bool playerCarControl = false;
    /// The launch boost: NOS burns while set (after a car's first 5 s).
    static inline bool isFirstBoost = false;
    /// The chase camera glides its distance while set.
    static inline bool isFirstDist = false;
    /// The next opening of the level screen starts the selected race by itself.
    static inline bool isLevelReStart = false;
    /// The running controller (its badge arrows are the player's position badge).
    static inline engine::Ref<ButtonsCode> carInstance;
    /// Resume switches the render camera back on while set.
    static inline bool CheckCam = false;
    /// The level panel follows "Levels" while set.
    static inline bool Check_Levels = false;

    // ---- Scene links ----
    /// Two position-badge arrows: entry 1 for car 1, entry 0 for every other car.
    std::vector<engine::Ref<engine::Node>> ArrowList;
    engine::Ref<engine::Node> InternetAvaliability;
    /// The on-screen driving controls.
    engine::Ref<engine::Node> ControlButtons;
    /// Switched on 0.5 s after the first frame.
    engine::Ref<engine::Node> enableGUI;
    /// The chase camera rig.
    engine::Ref<engine::Node> OlvexMainCamera;
    /// The node whose camera Resume switches on.
    engine::Ref<engine::Node> CameraRendering;
    /// The node carrying the drift score canvas.
    engine::Ref<engine::Node> Drift_Canvas;
    engine::Ref<engine::Node> LevelsPannel;
    engine::Ref<engine::Node> PausePannel;
    /// The NOS button's image: dimmed and deaf to touches for the first 5 s.
    engine::Ref<engine::Image> nosBtn;

    /// Pauses in this scene load; every second one shows an interstitial.
    int pauseAdCounter = 0;

    // ---- HUD buttons ----
    void Pause();
    void Resume();
    void Restart();
    void MainMenu();
    void Back_Internet();
    void NOSHandler();

    // ---- Timed steps ----
    void EnableBoost();
    void Check2();
    void CheckLevels();
    void Restart_Wait();
    void GoToMainMenu();

    void on_wake() override;
    void on_switch_on() override;
    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(ButtonsCode, Pause, Resume, Restart, MainMenu, Back_Internet, NOSHandler,
                   EnableBoost, Check2, CheckLevels, Restart_Wait, GoToMainMenu)

private:
    void ChooseBadgeArrow();
    void SetDriftCanvas(bool on);
    /// What Restart and Main Menu both do before they leave the scene.
    void LeaveRace();
};
