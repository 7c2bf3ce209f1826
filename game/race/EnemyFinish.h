#pragma once
// The finish line's arrival counters: one class per opponent tag ("Enemy", "Enemy2", "Enemy3",
// "Enemy4"), several on each gate of the chain. A counter stops the opponent that reaches its
// gate and passes the line on to the next gate; `EnemyFinish` also counts every arrival, so the
// gate the player reaches knows the player's place.
//
// Order on a gate: the counters hear a contact before the gate component on the same object
// (contact_order() below), because the gate reads the place that the counter writes in that
// very contact.
//
// Where the four differ is a row each (kinds below); the race clock is optional: a level
// without one records no arrival times.

#include "engine/core/scene.h"

namespace engine {
class Collider;
}

/// What one counter class does with an arrival of its car and with the car leaving.
struct ArrivalRow {
    const char* tag;
    /// Contacts are ignored once `onceCollide` is set (EnemyFinish, EnemyFinish2).
    bool guarded;
    /// The arrival switches the touching collider off and passes the line on at once.
    bool passOnContact;
    /// Leaving passes the line on: always, or only while `onceCollide` is clear (and then sets
    /// it).
    enum class Leave { Always, Once } leave;
    /// Raises DestroyEnemy's pulse (else DestroyEnemy2's).
    bool firstPulse;
    /// Seconds from stopping the car to making its body kinematic.
    double t4Delay;
};

class ArrivalCounter : public engine::Component {
public:
    /// The gate object this counter belongs to; hidden when its car arrives.
    engine::Ref<engine::Node> Finsih_Point;
    /// The next gate of the chain; shown when its car arrives.
    engine::Ref<engine::Node> Next_Point;
    /// The opponent car this counter stops.
    engine::Ref<engine::Node> EnemyCar;
    /// Declared, not used.
    engine::Ref<engine::Node> Stop_Time;
    float Time = 2;
    /// This counter has handled its arrival (cleared each time it is switched on).
    bool onceCollide = false;

    /// The tag of the car a collider belongs to: the collider's own object's tag, else the
    /// nearest tagged object above it (a car's colliders sit below the tagged car).
    static const std::string& CarTag(const engine::Node& n);

    int contact_order() const override { return -1; }
    void on_switch_on() override { onceCollide = false; }
    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;

    // Timed steps.
    /// Stops the arrived car: driver and controller off, body kinematic shortly after.
    void T1();
    void T4();

protected:
    explicit ArrivalCounter(const ArrivalRow& row) : row_(row) {}
    /// EnemyFinish counts every arrival (any car) first; true when it counted.
    virtual bool Count(const std::string&) { return false; }

private:
    void Arrive(engine::Collider& other);
    void PassOn();
    const ArrivalRow& row_;
};

namespace arrival_rows {
const ArrivalRow& EnemyFinish();
const ArrivalRow& EnemyFinish2();
const ArrivalRow& EnemyFinish3();
const ArrivalRow& EnemyFinish4();
}  // namespace arrival_rows

class EnemyFinish : public ArrivalCounter {
public:
    /// Cars that reached the shown gate in the running race (1 until the first race resets it).
    static inline int position = 1;
    EnemyFinish() : ArrivalCounter(arrival_rows::EnemyFinish()) {}
    ENGINE_METHODS(EnemyFinish, T1, T4)

protected:
    bool Count(const std::string& tag) override;
};

class EnemyFinish2 : public ArrivalCounter {
public:
    EnemyFinish2() : ArrivalCounter(arrival_rows::EnemyFinish2()) {}
    ENGINE_METHODS(EnemyFinish2, T1, T4)
};

class EnemyFinish3 : public ArrivalCounter {
public:
    EnemyFinish3() : ArrivalCounter(arrival_rows::EnemyFinish3()) {}
    ENGINE_METHODS(EnemyFinish3, T1, T4)
};

class EnemyFinish4 : public ArrivalCounter {
public:
    EnemyFinish4() : ArrivalCounter(arrival_rows::EnemyFinish4()) {}
    ENGINE_METHODS(EnemyFinish4, T1, T4)
};
