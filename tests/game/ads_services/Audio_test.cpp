/*
 * Injected pointer presses and direct SetMusic calls drive the audio component in a small
 * hand-built scene, and the tests read the result from its two audio sources. build_scene makes
 * the package node and two canvases, and runs inside the harness's build or load_scene callback.
 * Clicks are checked by whether the click source plays, music by which clip its source holds.
 */
#include "game/ads_services/Audio.h"

#include <gtest/gtest.h>

#include "engine/audio/clip_synth.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/harness.h"

namespace {

using ZelvoPkg::Audio;

engine::Node& make_button(engine::Node& parent, const char* name, engine::Vec2 center) {
    engine::Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().place({0, 0}, center, {120, 60});
    n.add_component<engine::Image>();
    n.add_component<engine::Button>();
    return n;
}

// Borrowed pointers to components that sit on the scene's nodes; the struct frees nothing.
struct AudioScene {
    Audio* audio = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* music = nullptr;
};

AudioScene build_scene() {
    AudioScene s;
    engine::Node& pkg = engine::create_node("ZelvoPkg");
    s.click = &engine::create_node("Click", &pkg).add_component<engine::AudioSource>();
    s.click->set_clip(engine::clip_synth::click("click"));
    s.music = &engine::create_node("Music", &pkg).add_component<engine::AudioSource>();
    s.audio = &pkg.add_component<Audio>();
    // Despite its name, this field takes an audio source; the sound itself was set on that source
    // above.
    s.audio->clip = s.click;
    s.audio->music = s.music;
    // The music source gets no clip here, so a clip found on it later was put there by the
    // component. Two separate loops let the test tell which one was picked.
    s.audio->menuMusic = engine::clip_synth::music_loop("menu", 1);
    s.audio->gameplayMusic = engine::clip_synth::music_loop("race", 2);

    engine::Node& canvas = engine::create_node("UICanvas");
    canvas.set_tag("UICanvas");
    canvas.add_component<engine::Canvas>();
    canvas.add_component<engine::UiRect>().stretch();
    make_button(canvas, "Play", {200, 200});
    // Gas sits under the tagged root just as Play does, so the tag alone cannot explain why it
    // must stay silent.
    engine::Node& controls = engine::create_node("Controller Buttons", &canvas);
    controls.add_component<engine::UiRect>().stretch();
    make_button(controls, "Gas", {1000, 600});

    engine::Node& other = engine::create_node("Other Canvas");
    other.add_component<engine::Canvas>();
    other.add_component<engine::UiRect>().stretch();
    make_button(other, "Untagged", {600, 400});
    return s;
}

// A press on a menu button under a "UICanvas" root clicks; the driving controls, a canvas
// with another tag and a press on nothing make no click.
TEST(Audio, ClicksForMenuPressesOnly) {
    test::Harness h;
    AudioScene s;
    h.build([&] { s = build_scene(); });
    h.frames(1);
    struct Case {
        const char* path;
        bool clicks;
    };
    const Case cases[] = {{"UICanvas/Play", true},
                          {"UICanvas/Controller Buttons/Gas", false},
                          {"Other Canvas/Untagged", false},
                          {"", false}};
    // The second round repeats every press, so a click that works only once, or state left over
    // from an earlier press, fails the test.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            // The empty path stands for a press on nothing: 640, 780 shares its x with Untagged
            // (540 to 660) but is well outside that button's y range of 370 to 430.
            const engine::Vec2 at =
                *c.path ? *engine::ui::element_center(c.path) : engine::Vec2(640, 780);
            engine::Input::inject_pointer(engine::kMousePointerId, engine::PointerPhase::Began, at);
            h.frames(1);
            EXPECT_EQ(s.click->is_playing(), c.clicks);
            // Stopped before the release, as a click still sounding from the press would look like
            // one made by the release.
            s.click->stop();
            engine::Input::inject_pointer(engine::kMousePointerId, engine::PointerPhase::Ended, at);
            h.frames(1);
            EXPECT_FALSE(s.click->is_playing()) << "only the press clicks";
        }
    }
}

// The race scene gets the race music; any other scene the menu music.
TEST(Audio, SetMusicPicksTheRaceMusicInTheRaceScene) {
    // "Gameplay" must get the menu music: only the name PlayScene selects gameplayMusic.
    for (const char* scene : {"PlayScene", "MenuScene", "Gameplay"}) {
        SCOPED_TRACE(scene);
        test::Harness h;
        AudioScene s;
        h.load_scene(scene, [&] { s = build_scene(); });
        s.audio->SetMusic();
        EXPECT_EQ(s.music->clip(),
                  std::string(scene) == "PlayScene" ? s.audio->gameplayMusic : s.audio->menuMusic);
        EXPECT_TRUE(s.music->is_playing());
    }
}

TEST(Audio, ALaterInstanceRemovesItself) {
    test::Harness h;
    AudioScene first, second;
    h.build([&] { first = build_scene(); });
    // Built in the same harness, so the first instance is still there when the second one arrives.
    h.build([&] { second = build_scene(); });
    EXPECT_EQ(Audio::Instance.get(), first.audio);
    EXPECT_TRUE(second.audio->is_destroyed());
}

}  // namespace
