// Which backend the game gets.

#include <string>
#include <vector>

#include "engine/audio/install_audio.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::AudioSystem;

namespace {

// Registers a log sink for as long as the object lives and keeps the text of Info lines. The sink
// captures this, so the object must stay at one address; a copy would also remove the same sink
// twice.
struct Lines {
    std::vector<std::string> info;
    int sink = -1;
    Lines() {
        sink = engine::log::add_sink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info) info.emplace_back(text);
        });
    }
    ~Lines() { engine::log::remove_sink(sink); }
};

}  // namespace

TEST(InstallAudio, HeadlessRunsAreSilentWithoutAWord) {
    test::Harness h(test::bare());
    // Made after the harness, so Info lines logged while the harness starts are not counted.
    Lines lines;
    engine::install_audio(h.engine());
    ASSERT_NE(AudioSystem::current(), nullptr);
    EXPECT_EQ(AudioSystem::current()->backend().kind(), "null");
    EXPECT_TRUE(lines.info.empty());
}

TEST(InstallAudio, WindowRunOpensTheDeviceOrRunsSilentWithOneLine) {
    test::HarnessOptions windowed = test::bare();
    windowed.headless = false;
    test::Harness h(windowed);
    Lines lines;
    // The capture spans just the install call, to catch text written straight to stderr instead of
    // going through the log sink.
    testing::internal::CaptureStderr();
    engine::install_audio(h.engine());
    const std::string err = testing::internal::GetCapturedStderr();
    const auto kind = AudioSystem::current()->backend().kind();
    if (kind == "device") {
        EXPECT_TRUE(lines.info.empty());
        return;
    }
    EXPECT_EQ(kind, "null");
    ASSERT_EQ(lines.info.size(), 1u);
    EXPECT_NE(lines.info[0].find("running silent"), std::string::npos);
    EXPECT_EQ(err.find("ALSA"), std::string::npos) << "the sound library's chatter stays out";
}
