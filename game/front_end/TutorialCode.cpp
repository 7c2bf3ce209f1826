/*
 * Steps through one scheme's pictures on a repeating timer. Start copies the chosen list, shows
 * only its first entry and schedules switchAnimation, which moves on one picture per call and
 * turns to the end dialog after the last.
 */
#include "game/front_end/TutorialCode.h"

#include "game/common/SceneLinks.h"

namespace {

constexpr double kFirstPicture = 8;
constexpr double kEachPicture = 5;

}  // namespace

void TutorialCode::Start(const std::vector<engine::Ref<engine::Node>>& list) {
    currentControl = list;
    currentAnimation = 0;
    for (std::size_t i = 0; i < currentControl.size(); ++i)
        links::set_active(currentControl[i], i == 0);
    // With three pictures, the switches come at 8 and 13 seconds and the end dialog at 18.
    call_repeating("switchAnimation", kFirstPicture, kEachPicture);
}

void TutorialCode::steerContro() { Start(steerControls); }
void TutorialCode::tiltContro() { Start(tiltControls); }
void TutorialCode::buttonContro() { Start(buttonControls); }

void TutorialCode::switchAnimation() {
    const int count = static_cast<int>(currentControl.size());
    if (currentAnimation < count - 1) {
        currentAnimationObj = currentControl[static_cast<std::size_t>(currentAnimation)];
        links::set_active(currentAnimationObj, false);
        ++currentAnimation;
        nextAnimaionObj = currentControl[static_cast<std::size_t>(currentAnimation)];
        links::set_active(nextAnimaionObj, true);
        return;
    }
    links::set_active(currentAnimationObj, false);
    // In a list of two or more, this is the last picture by now.
    links::set_active(nextAnimaionObj, false);
    links::set_active(endDialog, true);
}

void TutorialCode::crossBtn() {
    if (engine::Node* parent = node().parent()) parent->set_active(false);
    // Ends the repeat that Start set up; nothing else in the class does.
    cancel_call("switchAnimation");
}
