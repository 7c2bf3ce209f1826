/*
 * Turns UTF-8 text into positioned lines and glyphs for one font size and rectangle. layout_text
 * decodes the text to code points and hands each paragraph to Breaker, which appends index ranges
 * to one shared list. It then drops the ranges that do not fit the height and places the rest by
 * the alignment. The ranges index the decoded string, and Breaker refers to it and to the font, so
 * both have to outlive the Breaker.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine {
namespace ui {

// A bad sequence costs one U+FFFD and one byte, and decoding resumes at the very next byte. A text
// cut off after E2 82 therefore gives two U+FFFD.
std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        // A sequence that would run past the end is turned away here, before the loop below
        // indexes its bytes.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. For E2 82 AC, c goes 0x2, 0x82, 0x20AC.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb >> 6) != 2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::size_t utf8_length(std::string_view utf8) { return decode_utf8(utf8).size(); }

}  // namespace ui

namespace {

// A line being built: a range of code points [begin, end) of the text.
struct Span {
    std::size_t begin;
    std::size_t end;
};

class Breaker {
public:
    Breaker(const Font& font, const std::u32string& text, float size, float max_width)
        : font_(font), text_(text), size_(size), max_width_(max_width) {}

    // Kerning counts only between characters inside the range, so the widths of two adjoining
    // ranges need not add up to the width of both. Callers measure the whole candidate line again
    // for this reason.
    float width(std::size_t begin, std::size_t end) const {
        float w = 0;
        for (std::size_t i = begin; i < end; ++i) {
            w += font_.advance(text_[i], size_);
            if (i + 1 < end) w += font_.kerning(text_[i], text_[i + 1], size_);
        }
        return w;
    }

    // Greedy breaking of one paragraph [begin, end) at spaces. The first line keeps the
    // paragraph's leading spaces; later lines start at their first word.
    void paragraph(std::size_t begin, std::size_t end, std::vector<Span>& out) const {
        std::size_t line_begin = begin;
        // End of the last word accepted; spaces after it are dropped if the line ends there. With
        // room for two characters, "aa bb" gives [0, 2) and then [3, 5).
        std::size_t line_end = begin;
        bool has_word = false;
        std::size_t i = begin;
        for (;;) {
            std::size_t word = i;
            while (word < end && text_[word] == ' ') ++word;
            if (word == end) break;
            std::size_t word_end = word;
            while (word_end < end && text_[word_end] != ' ') ++word_end;
            if (!has_word) {
                line_begin = fit_word(line_begin, word_end, out);
            } else if (width(line_begin, word_end) > max_width_) {
                out.push_back({line_begin, line_end});
                line_begin = fit_word(word, word_end, out);
            }
            line_end = word_end;
            has_word = true;
            i = word_end;
        }
        // A paragraph without a word still gives one line, empty or holding just its spaces, so
        // blank lines take up height.
        out.push_back({line_begin, has_word ? line_end : end});
    }

private:
    // Lays [begin, word_end) at the start of a line; a word too wide for one line is broken
    // between characters, the full pieces going to `out`. Returns where the last piece starts
    // (`begin` when the whole fits).
    std::size_t fit_word(std::size_t begin, std::size_t word_end, std::vector<Span>& out) const {
        std::size_t start = begin;
        while (width(start, word_end) > max_width_) {
            // Each piece takes at least one character, so the loop advances even when a character
            // is wider than the line. With 5 characters of 10 units, no kerning and a width of 25,
            // the pieces [0, 2) and [2, 4) go out and 4 is returned.
            std::size_t cut = start + 1;
            while (cut < word_end && width(start, cut + 1) <= max_width_) ++cut;
            if (cut >= word_end) break;
            out.push_back({start, cut});
            start = cut;
        }
        return start;
    }

    const Font& font_;
    const std::u32string& text_;
    float size_;
    float max_width_;
};

float align_x(TextAnchor a, float box, float line) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return (box - line) * 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return box - line;
        default: return 0;
    }
}

float align_y(TextAnchor a, float box, float block) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return (box - block) * 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return box - block;
        default: return 0;
    }
}

}  // namespace

TextLayout layout_text(const Font& font, std::string_view utf8, const TextSettings& s) {
    TextLayout out;
    out.font_size = s.font_size;
    if (s.font_size <= 0) return out;
    const std::u32string text = ui::decode_utf8(utf8);
    const bool wrap = s.horizontal_overflow == HorizontalOverflow::Wrap && s.extents.x > 0;
    const Breaker breaker(font, text, s.font_size, wrap ? s.extents.x : math::kInfinity);

    std::vector<Span> spans;
    std::size_t start = 0;
    // Running i up to text.size() closes the last paragraph, so an empty text gives one blank line
    // and a trailing '\n' adds another.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        breaker.paragraph(start, i, spans);
        start = i + 1;
    }

    const float line_h = font.line_height(s.font_size) * s.line_spacing;
    std::size_t kept = spans.size();
    if (s.vertical_overflow == VerticalOverflow::Truncate && line_h > 0) {
        // The 0.01 of slack stops rounding from losing a line that just fits. A height of 50 with
        // lines of 20 keeps 2.
        const auto fit = static_cast<std::size_t>((s.extents.y + 0.01f) / line_h);
        kept = std::max<std::size_t>(1, std::min(kept, fit));
    }
    const float block = line_h * static_cast<float>(kept);
    const float top = align_y(s.alignment, s.extents.y, block);
    const float em = font.ascent(s.font_size) - font.descent(s.font_size);
    // Centres the ascent-to-descent box in the line height, taking descent as negative below the
    // baseline. With ascent 16, descent -4 and line height 24, the box is 20 and the baseline lies
    // 18 below the top.
    const float baseline0 = top + (line_h - em) * 0.5f + font.ascent(s.font_size);

    for (std::size_t k = 0; k < kept; ++k) {
        const Span& sp = spans[k];
        TextLine line;
        line.width = breaker.width(sp.begin, sp.end);
        line.origin = {align_x(s.alignment, s.extents.x, line.width),
                       baseline0 + line_h * static_cast<float>(k)};
        line.text = ui::encode_utf8(std::u32string_view(text).substr(sp.begin, sp.end - sp.begin));
        line.first_glyph = static_cast<int>(out.glyphs.size());
        float pen = line.origin.x;
        // The pen advances by the same steps as Breaker::width, so the glyphs fill exactly the
        // width used for alignment.
        for (std::size_t i = sp.begin; i < sp.end; ++i) {
            out.glyphs.push_back({text[i], {pen, line.origin.y}});
            pen += font.advance(text[i], s.font_size);
            if (i + 1 < sp.end) pen += font.kerning(text[i], text[i + 1], s.font_size);
        }
        line.glyph_count = static_cast<int>(out.glyphs.size()) - line.first_glyph;
        out.size.x = std::max(out.size.x, line.width);
        out.lines.push_back(std::move(line));
    }
    out.size.y = block;
    return out;
}

}  // namespace engine
