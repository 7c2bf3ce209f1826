// Text layout in the default font: wrapping, alignment, truncation; the immediate-mode label;
// the number formats of the game's texts.

#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/draw_list_2d.h"
#include "engine/ui/font.h"
#include "engine/ui/format.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;

namespace {

std::vector<std::string> words_of(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

engine::TextLayout lay(std::string_view text, float width, float height,
                       engine::TextAnchor anchor = engine::TextAnchor::UpperLeft) {
    engine::TextSettings s;
    s.font_size = 24;
    s.alignment = anchor;
    s.extents = {width, height};
    return engine::layout_text(*engine::Font::default_font(), text, s);
}

const std::string kRule = "Race with 2 opponents & last player will be eliminated by time 20s.";

}  // namespace

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    const auto font = engine::Font::default_font();
    ASSERT_TRUE(font);
    const auto layout = lay(kRule, 300, 1000);
    ASSERT_GE(layout.lines.size(), 3u);
    std::vector<std::string> words;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 300.0f) << line.text;
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        for (auto& w : words_of(line.text)) words.push_back(w);
    }
    EXPECT_EQ(words, words_of(kRule));  // no word split, none lost
    // Greedy: the next line's first word would not have fitted on the line above.
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        const std::string joined =
            layout.lines[i].text + " " + words_of(layout.lines[i + 1].text).front();
        EXPECT_GT(lay(joined, 0, 0).size.x, 300.0f) << joined;
    }
    // Baselines one line height apart, starting inside the box.
    const float lh = font->line_height(24);
    EXPECT_GT(layout.lines[0].origin.y, 0.0f);
    EXPECT_NEAR(layout.lines[1].origin.y - layout.lines[0].origin.y, lh, 1e-3);
    EXPECT_NEAR(layout.size.y, lh * static_cast<float>(layout.lines.size()), 1e-3);
}

TEST(TextLayout, AlignmentTruncationAndBreaks) {
    const auto centred = lay("Level 3", 400, 100, engine::TextAnchor::MiddleCenter);
    ASSERT_EQ(centred.lines.size(), 1u);
    const auto& line = centred.lines[0];
    EXPECT_NEAR(line.origin.x, (400 - line.width) / 2, 1e-3);
    EXPECT_NEAR(centred.size.y, engine::Font::default_font()->line_height(24), 1e-3);
    const auto right = lay("Level 3", 400, 100, engine::TextAnchor::LowerRight);
    EXPECT_NEAR(right.lines[0].origin.x + right.lines[0].width, 400, 1e-3);

    // Only the lines that fit the height are kept (but always the first).
    const float lh = engine::Font::default_font()->line_height(24);
    EXPECT_EQ(lay(kRule, 300, lh * 2 + 1).lines.size(), 2u);
    EXPECT_EQ(lay(kRule, 300, 1).lines.size(), 1u);

    // Explicit breaks, an empty line, and a word wider than the box broken between characters.
    const auto breaks = lay("16.7 msf\n\n(60 FPS)", 1000, 1000);
    ASSERT_EQ(breaks.lines.size(), 3u);
    EXPECT_EQ(breaks.lines[0].text, "16.7 msf");
    EXPECT_EQ(breaks.lines[1].text, "");
    EXPECT_EQ(breaks.lines[2].text, "(60 FPS)");
    const auto long_word = lay("Mmmmmmmmmmmmmmmmmmmmmmmm", 100, 1000);
    EXPECT_GT(long_word.lines.size(), 1u);
    std::string rejoined;
    for (const auto& l : long_word.lines) {
        EXPECT_LE(l.width, 100.0f);
        rejoined += l.text;
    }
    EXPECT_EQ(rejoined, "Mmmmmmmmmmmmmmmmmmmmmmmm");
}

TEST(TextLayout, TextComponentLaysOutInItsRectangle) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& node = f.element(canvas, "Title", {0, 0, 300, 200}, false);
    auto& text = node.add_component<engine::Text>();
    text.font_size = 24;
    text.text = kRule;
    EXPECT_EQ(text.layout().lines.size(), lay(kRule, 300, 200).lines.size());
    node.get_component<engine::UiRect>()->size_delta = {2000, 200};
    EXPECT_EQ(text.layout().lines.size(), 1u);  // a wider box re-lays the text
    EXPECT_NEAR(text.preferred_size().x, text.layout().lines[0].width, 1e-3);
}

// The label draws one quad per visible character into the 2D pass, inside its (scaled) box.
TEST(Label, DrawsIntoThe2dPassScaled) {
    engine::DrawList2D list;
    engine::DrawList2D* before = engine::DrawList2D::current();
    engine::DrawList2D::set_current(&list);
    engine::ui::LabelStyle style;
    style.font_size = 20;
    style.scale = {2, 1};
    engine::ui::label({10, 400, 100, 100}, "16.7 msf\n(60 FPS)", style);
    engine::DrawList2D::set_current(before);

    EXPECT_EQ(list.vertices().size(), 4u * 14u);  // 16.7msf(60FPS) without the spaces
    for (const auto& v : list.vertices()) {
        EXPECT_GE(v.position.x, 20.0f);
        EXPECT_LE(v.position.x, 220.0f);
        EXPECT_GE(v.position.y, 400.0f);
        EXPECT_LE(v.position.y, 500.0f);
    }
    ASSERT_FALSE(list.commands().empty());
    EXPECT_TRUE(list.commands()[0].texture);
    // With no 2D pass it draws nothing and does not fail.
    engine::ui::label({0, 0, 10, 10}, "x");
}

TEST(NumberFormat, Table) {
    namespace fmt = engine::ui::format;
    struct Case {
        std::string got;
        std::string want;
    };
    const Case cases[] = {
        {fmt::integer(0), "0"},
        {fmt::integer(12345), "12345"},
        {fmt::integer(-250), "-250"},
        {fmt::fixed(3.14159, 2), "3.14"},
        {fmt::fixed(2.5, 0), "3"},  // halves away from zero
        {fmt::fixed(-2.5, 0), "-3"},
        {fmt::fixed(0.125, 2), "0.13"},
        {fmt::fixed(1.005, 2), "1.00"},  // 1.005 is 1.00499999... in binary
        {fmt::fixed(9.96, 1), "10.0"},
        {fmt::fixed(-0.04, 1), "0.0"},
        {fmt::fixed(1234.5678, 1), "1234.6"},
        {fmt::optional_decimal(1000.0 / 60.0), "16.7"},
        {fmt::optional_decimal(16.0), "16"},
        {fmt::optional_decimal(0.5), ".5"},
        {fmt::optional_decimal(0.04), ""},
        {fmt::optional_decimal(0.0), ""},
        {fmt::optional_decimal(33.333), "33.3"},
        {fmt::optional_decimal(-1.25), "-1.3"},
        {fmt::grouped(0), ""},
        {fmt::grouped(7), "7"},
        {fmt::grouped(999), "999"},
        {fmt::grouped(1000), "1,000"},
        {fmt::grouped(1234567), "1,234,567"},
        {fmt::grouped(-45678), "-45,678"},
        {fmt::two_digits(5), "05"},
        {fmt::two_digits(0), "00"},
        {fmt::two_digits(123), "123"},
        {fmt::two_digits(-3), "-03"},
        {fmt::clock(75), "01:15"},
        {fmt::clock(0), "00:00"},
        {fmt::clock(59), "00:59"},
        {fmt::clock(600), "10:00"},
        {fmt::clock(6000), "100:00"},
        {fmt::clock(-75), "-01:-15"},  // truncated toward zero, each part signed
        {fmt::percent(6), "6%"},
        {fmt::percent(100), "100%"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}
