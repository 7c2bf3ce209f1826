#pragma once
// The tutorial level's start chain: the countdown and the chase camera while the car waits,
// the camera's pose at T1 (4 s), and at T2 (1.5 s later) the controls, the car controller and
// the chase camera, the car released and handed to the player. T3 and Boost_ON are the start
// animation's events, as on the career levels.

#include <string>
#include <vector>

#include "engine/core/scene.h"

class Olvex_UIController;
class Olvex_CarControllerV3;

namespace engine {
class Text;
}

class Tutorial : public engine::Component {
public:
    /// The car object that carries CarSpeed.
    engine::Ref<engine::Node> Varnok;
    engine::Ref<engine::Node> CameraSpeedEffect;
    /// The pause panel's description and title texts, and what they receive.
    engine::Ref<engine::Text> Level_Description_Pause, Level_Description_Pause_no;
    std::string Data_Title, Data;
    std::vector<engine::Ref<engine::Text>> OpponentNames, ShowTime;
    engine::Ref<engine::Node> Arrows;
    std::vector<engine::Ref<engine::Node>> NOS_Effect;
    engine::Ref<Olvex_UIController> Gas, NOS;
    engine::Ref<engine::Node> NOS_Script;
    /// The player car: its car controller and rigid body.
    engine::Ref<engine::Node> Car;
    engine::Ref<engine::Node> Start321, G_Time, OlvexCamera, OlvexCamera_Camera, MapCamera, Control;
    float AICars_Speed1 = 0, AICars_Speed2 = 0;
    engine::Ref<engine::Node> OlvexCamera_Position;
    float Position_X = 0, Position_Y = 0, Position_Z = 0;
    float Rotation_X = 0, Rotation_Y = 0, Rotation_Z = 0;
    bool Check = false;
    engine::Ref<engine::Node> Challenge_Pannel, StartCam;
    /// CarSpeed on Varnok and NOS_Boost on NOS_Script, enabled through these links (an empty
    /// link enables nothing).
    engine::Ref<engine::Component> carSpeed, nosBoost;

    /// The tutorial's launch boost (cleared by the NOS bar).
    static inline bool CarBoost = false;

    void T1();
    void T2();
    void Continue();
    void AI_Check();
    void T2_();
    void T3();
    void Boost_ON();

    void on_wake() override;
    void on_first_frame() override;

    ENGINE_METHODS(Tutorial, T1, T2, Continue, AI_Check, T2_, T3, Boost_ON)

private:
    Olvex_CarControllerV3* CarController() const;
    void EnableCamera();
};
