/*
 * Polls the primary pointer once a frame and plays the click source when a fresh press coincides
 * with a qualifying selected control. Music is separate: SetMusic picks the clip from the scene
 * active at the moment of the call.
 */
#include "game/ads_services/Audio.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"

namespace ZelvoPkg {
namespace {
constexpr const char* kDrivingControls = "Controller Buttons";
}  // namespace

void Audio::on_wake() {
    // A later instance returns before it can replace Instance or be kept across scene loads.
    if (Instance && Instance.get() != this) {
        engine::destroy(*this);
        return;
    }
    Instance = this;
    engine::keep_across_loads(node());
}

bool Audio::PrimaryPointerWentDown() {
    for (int i = 0; i < engine::Input::pointer_count(); ++i) {
        const engine::Pointer p = engine::Input::pointer(i);
        const bool primary =
            p.id == engine::kMousePointerId || p.id == engine::kFirstTouchPointerId;
        if (primary && p.phase == engine::PointerPhase::Began) return true;
    }
    return false;
}

bool Audio::PressClicks(const engine::Node& selected) {
    const engine::Node* parent = selected.parent();
    // Only the direct parent's name is compared, so a control nested deeper below that node goes
    // on to the tag test.
    if (parent && parent->name() == kDrivingControls) return false;
    // A selected node without a parent counts as its own root.
    const engine::Node* root = &selected;
    while (root->parent()) root = root->parent();
    return root->compare_tag(tags::UICanvas);
}

void Audio::on_frame() {
    if (!PrimaryPointerWentDown()) return;
    const engine::Node* selected = engine::ui::selected();
    if (!selected || !PressClicks(*selected)) return;
    if (engine::AudioSource* source = clip.get()) source->play();
}

// The race scene is the one place with race music; every other scene is a menu.
void Audio::SetMusic() {
    engine::AudioSource* source = music.get();
    if (!source) return;
    const bool race = engine::active_scene_name() == scenes::PlayScene;
    source->set_clip(race ? gameplayMusic : menuMusic);
    source->play();
}

}  // namespace ZelvoPkg
