// The executable's screenshot path: a headless run of a scene for a number of frames writes a
// PNG of the last frame, drawn offscreen with no display.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/engine.h"
#include "tests/engine/render/demo_scene.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

namespace {

int run(std::vector<std::string> args) {
    engine::AppSetup setup;
    setup.register_content = [](engine::Engine& e) {
        e.scenes().register_scene(test::kDemoScene, test::build_render_demo_scene);
    };
    setup.first_scene = test::kDemoScene;
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return engine::run_app(static_cast<int>(argv.size()), argv.data(), setup);
}

TEST(Screenshot, HeadlessRunWritesThePictureOfItsLastFrame) {
    const auto dir = test::make_temp_dir("render-shot");
    const auto file = dir / "shots" / "out.png";
    ASSERT_EQ(run({"dustdrift", "--headless", "--scene", test::kDemoScene, "--frames", "30",
                   "--screenshot", file.string(), "--size", "480x300", "--data-dir",
                   (dir / "data").string()}),
              0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << file;
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 300);
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
        return engine::Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    const engine::Vec4 sky = at(w / 2, 2);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky at the top";
    const engine::Vec4 ground = at(w / 8, h - 3);
    EXPECT_GT(ground.g, ground.r) << "grass at the bottom";
    EXPECT_GT(ground.g, ground.b);
    stbi_image_free(pixels);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A frame past the context's limits is refused, never drawn into an incomplete framebuffer and
// read back as an all-black picture that passes for a screenshot.
TEST(Screenshot, AFrameLargerThanTheRendererHoldsIsRefused) {
    test::RenderFixture f(engine::Renderer::Output::Offscreen, 1 << 20, 16);
    f.h().expect_error("larger than this renderer supports");
    f.h().frames(1);
    engine::FrameImage image;
    EXPECT_FALSE(f.renderer().read_pixels(image));
    f.h().expect_error("screenshot");
    EXPECT_FALSE(f.renderer().save_screenshot(f.h().data_dir() / "big.png"));
    EXPECT_FALSE(std::filesystem::exists(f.h().data_dir() / "big.png"));
}

}  // namespace
