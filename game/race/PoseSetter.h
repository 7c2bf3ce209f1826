#pragma once
// The pose setters of the race levels: on their first frame each puts `Object` at a typed-in
// local position and (all but Check_CounterPosition) local Euler angles. One implementation,
// four classes, as the levels carry them.

#include "engine/core/scene.h"

class PoseSetter : public engine::Component {
public:
    engine::Ref<engine::Node> Object;
    float Position_X = 0, Position_Y = 0, Position_Z = 0;
    float Rotation_X = 0, Rotation_Y = 0, Rotation_Z = 0;

    void on_first_frame() override;

protected:
    /// Whether the setter also writes the angles.
    virtual bool SetsRotation() const { return true; }
};

class LoosePoint : public PoseSetter {};
class CheckPosition : public PoseSetter {};
class OlvexMainCameraPosition : public PoseSetter {};

/// Places its object without turning it (its angle fields are not used).
class Check_CounterPosition : public PoseSetter {
protected:
    bool SetsRotation() const override { return false; }
};
