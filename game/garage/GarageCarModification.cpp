/*
 * Turns two slider positions into tuning levels, saves both and previews them on the showroom
 * model. The slider callbacks only set the label and raise a flag; on_frame does the saving and
 * moving, then clears both flags, so several changes within one frame cost one update. Level turns
 * a position into a level, and BodyPosition and Tilt turn that level into a pose.
 */
#include "game/garage/GarageCarModification.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"

using engine::Prefs;

// Each bound belongs to the level above it: 0.2 gives level 2, 0.95 gives 9, and 1.0 or more gives
// 10.
int CarModificationPanel::Level(float v) {
    // Upper bounds of levels 1..9, written out so each compares with the value as typed.
    static constexpr float kBelow[9] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    if (v < 0) return 0;
    for (int level = 1; level <= 9; ++level)
        if (v < kBelow[level - 1]) return level;
    return 10;
}

engine::Vec3 CarModificationPanel::BodyPosition(int car, int level) {
    // Car 1 rises from -0.18 at level 1 to -0.10 at level 9, then jumps to -0.08 at level 10.
    if (car == 1)
        return {0, level == 10 ? -0.08f : -0.18f + 0.01f * static_cast<float>(level - 1), -0.45f};
    return {0, 0.01f * static_cast<float>(level), 0};
}

float CarModificationPanel::Tilt(int car, int level) {
    static constexpr float kCar4[10] = {1.2f, 2, 3, 4, 5, 6, 7, 8, 8.5f, 9};
    if (car == 4 && level >= 1 && level <= 10) return kCar4[level - 1];
    return 1.5f * static_cast<float>(level);
}

void CarModificationPanel::on_first_frame() {
    // The saved position must be in the slider before on_frame runs, since that writes the
    // slider's value back to the same key.
    if (engine::Slider* s = slider.get())
        s->set_value_without_notify(Prefs::get_float(keys::Car_Suspension_Check(car_), 0));
    if (engine::Slider* s = slider2.get())
        s->set_value_without_notify(Prefs::get_float(keys::Car_Camber_Check(car_), 0));
    Check_Suspention = true;
}

void CarModificationPanel::OnhSliderChanged() {
    if (engine::Text* t = Check_Text.get()) t->text = "Apply";
    Check_Suspention = true;
}

void CarModificationPanel::OnhSliderChanged2() {
    if (engine::Text* t = Check_Text.get()) t->text = "Apply";
    Check_Chamber = true;
}

void CarModificationPanel::on_frame() {
    engine::Slider* s = slider.get();
    engine::Slider* s2 = slider2.get();
    if (s) Prefs::set_float(keys::Car_Suspension_Check(car_), s->value());
    if (s2) Prefs::set_float(keys::Car_Camber_Check(car_), s2->value());
    if (Check_Suspention && s) {
        // Level 0 is false here, so a negative slider value leaves the saved level and the body
        // alone.
        if (const int level = Level(s->value())) {
            Prefs::set_int(keys::Car_Suspension(car_), level);
            if (engine::Node* body = CarBody.get())
                body->transform().set_local_position(BodyPosition(car_, level));
        }
    }
    Check_Suspention = false;
    if (Check_Chamber && s2) {
        if (const int level = Level(s2->value())) {
            Prefs::set_int(keys::Car_Camber(car_), level);
            const float t = Tilt(car_, level);
            for (std::size_t i = 0; i < CarTyres.size() && i < 4; ++i)
                if (engine::Node* w = CarTyres[i].get())
                    w->transform().set_local_euler_angles({0, 0.01f, i < 2 ? -t : t});
        }
    }
    Check_Chamber = false;
}
