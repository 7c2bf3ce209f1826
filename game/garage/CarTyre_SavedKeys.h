#pragma once
// The rim appliers Car1Tyre_SavedKeys..Car7Tyre_SavedKeys: each dresses one wheel (its list of
// eleven rim objects, entry 0 the stock rim) with car n's equipped rim "Car{n}_Tyre". A class
// flag per car (Check_Tyres) asks every applier of that car to apply; a flag of its own asks
// one. Every frame schedules T1 0.5 s later, which lowers both flags, so a request reaches the
// appliers whose frame runs before the next T1.
//
//   start        both flags raised: cars 1, 2, 3, 5, 6 at the first frame, cars 4 and 7 each
//                time they are switched on;
//   every frame  apply while a flag is up (car 7 through updateTyre), then T1 scheduled.

#include <vector>

#include "engine/core/scene.h"

class CarTyre_SavedKeysBase : public engine::Component {
public:
    /// Entry 0 the stock rim, entry k rim k.
    std::vector<engine::Ref<engine::Node>> Tyres;
    bool checkThis = false;

    void T1();
    int car() const { return car_; }

    void on_first_frame() override;
    void on_switch_on() override;
    void on_frame() override;

protected:
    CarTyre_SavedKeysBase(int car, bool startsWhenSwitchedOn, bool& flag)
        : car_(car), onSwitchOn_(startsWhenSwitchedOn), flag_(flag) {}
    /// Shows the equipped rim; a value outside 1..10 changes nothing.
    void Apply();

private:
    void Start();
    int car_;
    bool onSwitchOn_;
    bool& flag_;
};

/// The class flag of car N, shared by every applier of that car and kept across scene loads.
template <int N>
class CarTyre_SavedKeysOf : public CarTyre_SavedKeysBase {
public:
    static inline bool Check_Tyres = false;

protected:
    CarTyre_SavedKeysOf() : CarTyre_SavedKeysBase(N, N == 4 || N == 7, Check_Tyres) {}
};

#define DD_CAR_TYRE(N)                                             \
    class Car##N##Tyre_SavedKeys : public CarTyre_SavedKeysOf<N> { \
    public:                                                        \
        ENGINE_METHODS(Car##N##Tyre_SavedKeys, T1)                 \
    };
DD_CAR_TYRE(1)
DD_CAR_TYRE(2)
DD_CAR_TYRE(3)
DD_CAR_TYRE(4)
DD_CAR_TYRE(5)
DD_CAR_TYRE(6)
#undef DD_CAR_TYRE

class Car7Tyre_SavedKeys : public CarTyre_SavedKeysOf<7> {
public:
    /// The apply step of car 7.
    void updateTyre() { Apply(); }
    ENGINE_METHODS(Car7Tyre_SavedKeys, T1, updateTyre)
};

/// Raises the class flag of car `car` (1..7; others nothing).
void RaiseTyreFlag(int car);
