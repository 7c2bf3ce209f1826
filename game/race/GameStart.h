#pragma once
// The simpler start chain of the lap race: a countdown, then the cars are released together.
// It never writes the race flags or canControl, so it never hands the steering to the player.
//
//   first frame  CarBoost, camera rig, countdown on; 0.1 s later the lap texts and the cars;
//   T1 (t = 4)   schedules T2 and T3;
//   T2 (t = 5.5) controls, body released, clock, pedals pressed, opponents driven; next frame
//                the countdown goes and the chase camera shows; Boost_ON 4 s later;
//   T3 (t = 9)   NOS hand-over;  Boost_ON (t = 9.5) boost effects on.

#include "game/race/RaceDirector.h"

class GameStart : public RaceDirectorOf<GameStart> {
public:
    GameStart() : RaceDirectorOf(director_rows::GameStart()) {}

    void ShowCars();
    void T1();
    void T2();
    void ShowChaseCamera();
    void T3();
    void Boost_ON();

    void on_wake() override {}
    void on_first_frame() override;

    ENGINE_METHODS(GameStart, ShowCars, T1, T2, ShowChaseCamera, T3, Boost_ON)
};
