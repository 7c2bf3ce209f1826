#pragma once
// The tuning panel of one car: a suspension slider that sets the showroom body's height and a
// camber slider that tilts its wheels, each by ten levels. Both slider positions are saved
// every frame (the store only writes a value that changed) and the levels on each change.
// GarageCarModification is car 1's panel, GarageCarModificationCar2..7 the others'; they
// differ in the car's keys, car 1's body row and car 4's tilt row.

#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class CarModificationPanel : public engine::Component {
public:
    /// The label of this car's apply button.
    engine::Ref<engine::Text> Check_Text;
    /// The showroom model's body.
    engine::Ref<engine::Node> CarBody;
    engine::Ref<engine::Node> BuyButton;
    /// Suspension and camber.
    engine::Ref<engine::Slider> slider, slider2;
    /// The showroom model's four wheels (front left, front right, rear left, rear right).
    std::vector<engine::Ref<engine::Node>> CarTyres;
    bool Check_Suspention = false;
    bool Check_Chamber = false;

    void OnhSliderChanged();
    void OnhSliderChanged2();

    /// The tuning level 1..10 of a slider value; 0 (no level) below 0.
    static int Level(float v);
    /// The garage preview of level L on car n: the body's local position and the wheels' tilt.
    static engine::Vec3 BodyPosition(int car, int level);
    static float Tilt(int car, int level);

    int car() const { return car_; }

    void on_first_frame() override;
    void on_frame() override;

protected:
    explicit CarModificationPanel(int car) : car_(car) {}

private:
    int car_;
};

#define DD_CAR_MODIFICATION(Class, N)                              \
    class Class : public CarModificationPanel {                    \
    public:                                                        \
        Class() : CarModificationPanel(N) {}                       \
        ENGINE_METHODS(Class, OnhSliderChanged, OnhSliderChanged2) \
    };
DD_CAR_MODIFICATION(GarageCarModification, 1)
DD_CAR_MODIFICATION(GarageCarModificationCar2, 2)
DD_CAR_MODIFICATION(GarageCarModificationCar3, 3)
DD_CAR_MODIFICATION(GarageCarModificationCar4, 4)
DD_CAR_MODIFICATION(GarageCarModificationCar5, 5)
DD_CAR_MODIFICATION(GarageCarModificationCar6, 6)
DD_CAR_MODIFICATION(GarageCarModificationCar7, 7)
#undef DD_CAR_MODIFICATION
