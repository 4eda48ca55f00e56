// Wrapping with the real fonts: the spaces of the source are the spaces
// drawn, next to bold and italic runs too, and lines break at spaces, inside
// a word only when that word is wider than a whole line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "runtime/load/markdown_reader.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/text_layout.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"

namespace cradle {
namespace {

class TextWrap : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The spans of a one-paragraph Markdown text.
    static std::vector<TextSpan> spans_of(const std::string& markdown) {
        RichDocument doc;
        LoadErrors errors;
        EXPECT_TRUE(read_markdown(markdown, "case.md", doc, errors, MarkdownLimits{}));
        EXPECT_EQ(doc.blocks.size(), 1u);
        return doc.blocks.empty() ? std::vector<TextSpan>{} : doc.blocks[0].spans;
    }

    // The width SDL_ttf gives `text` in `face` at scale 1, in units.
    float ttf_width(const std::string& text, const FontFace& face) {
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(fonts.font(face), text.c_str(), &w, &h), 0);
        return static_cast<float>(w);
    }

    FontLibrary fonts{default_font_folder()};
};

// Each line's text, its runs joined left to right.
std::vector<std::string> lines_of(const TextBlock& block) {
    std::map<float, std::vector<const PlacedRun*>> by_y;
    for (const PlacedRun& run : block.runs) by_y[run.y].push_back(&run);
    std::vector<std::string> lines;
    for (auto& [y, runs] : by_y) {
        std::sort(runs.begin(), runs.end(),
                  [](const PlacedRun* a, const PlacedRun* b) { return a->x < b->x; });
        std::string line;
        for (const PlacedRun* run : runs) line += run->text;
        lines.push_back(line);
    }
    return lines;
}

// The blank gaps at least `min_gap` pixels wide between inked columns of
// `block` as the painter draws it at scale 2.
int wide_gaps(FontLibrary& fonts, const TextBlock& block, int min_gap) {
    fonts.set_scale(2);
    const int w = static_cast<int>(std::ceil(block.width * 2)) + 16;
    const int h = static_cast<int>(std::ceil(block.height * 2)) + 16;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    EXPECT_NE(renderer, nullptr);
    {
        Painter painter(renderer, fonts);
        testing::paint_text(painter, block, 4, 4, 2);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    std::vector<bool> inked(static_cast<std::size_t>(w), false);
    for (int row = 0; row < h; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch);
        for (int col = 0; col < w; ++col)
            if (line[col] != 0) inked[static_cast<std::size_t>(col)] = true;
    }
    fonts.set_scale(1);
    int gaps = 0, blank = 0;
    bool started = false;
    for (std::size_t col = 0; col < inked.size(); ++col) {
        if (inked[col]) {
            if (started && blank >= min_gap) ++gaps;
            started = true;
            blank = 0;
        } else {
            ++blank;
        }
    }
    return gaps;
}

TEST_F(TextWrap, SpacesNextToStyledRunsAreKeptAndNoneAreAdded) {
    const struct Case {
        const char* markdown;
        const char* drawn; // the line as it reads
    } cases[] = {
        // A long plain run before a styled one: the run is drawn as one
        // string, wider than its words measured one by one.
        {"Book your first check early and bring your questions with you. **It** helps.",
         "Book your first check early and bring your questions with you. It helps."},
        {"There is no sign-in, no tracking and no *account* and nothing leaves the phone.",
         "There is no sign-in, no tracking and no account and nothing leaves the phone."},
        {"Call **999** in the UK or **911** in the US in an emergency.",
         "Call 999 in the UK or 911 in the US in an emergency."},
        {"**bold**, then plain", "bold, then plain"},
        {"Ask about *folic acid*; most people need it.",
         "Ask about folic acid; most people need it."},
        {"The checks (**UK** and *US*) differ.", "The checks (UK and US) differ."},
        {"***Both*** faces, then **bold** *italic* plain.", "Both faces, then bold italic plain."},
    };
    const WrapStyle style{FontFace{17, FontWeight::regular, false}, Color{}, TextAlign::left, 1.4f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markdown);
        const TextBlock block = wrap_spans(spans_of(c.markdown), style, 2000, fonts);
        // What the runs hold: every space of the source, once, and no other.
        EXPECT_EQ(lines_of(block), std::vector<std::string>{c.drawn});
        // What is drawn: a clear gap where each space is, and only there. A
        // space leaves 9 pixels or more at this size and scale; letters stand
        // at most 5 apart.
        const std::string drawn = c.drawn;
        const auto spaces = static_cast<int>(std::count(drawn.begin(), drawn.end(), ' '));
        EXPECT_EQ(wide_gaps(fonts, block, 7), spaces);
    }
}

TEST_F(TextWrap, LinesBreakAtSpacesAndInsideOnlyAWordWiderThanALine) {
    const FontFace bold{17, FontWeight::bold, false};
    const float antenatal = ttf_width("Antenatal", bold);
    const struct Case {
        const char* name;
        std::vector<TextSpan> spans;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        // The first word fits a line but not with the next: break at the space.
        {"a word that fits goes whole",
         {TextSpan{"Antenatal care"}},
         antenatal,
         {"Antenatal", "care"}},
        {"with room to spare", {TextSpan{"Antenatal care"}}, antenatal + 20, {"Antenatal", "care"}},
        {"both fit",
         {TextSpan{"Antenatal care"}},
         ttf_width("Antenatal care", bold),
         {"Antenatal care"}},
        {"three words",
         {TextSpan{"Week by week"}},
         ttf_width("Week by", bold) + 1,
         {"Week by", "week"}},
        // One word in two looks is still one word: no break and no space
        // where the look changes.
        {"a word in two looks",
         {TextSpan{"Ante", true}, TextSpan{"natal", false, true}, TextSpan{" care"}},
         ttf_width("Ante", bold) + ttf_width("natal", {17, FontWeight::bold, true}) + 1,
         {"Antenatal", "care"}},
    };
    const WrapStyle style{bold, Color{}, TextAlign::center, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines_of(wrap_spans(c.spans, style, c.width, fonts)), c.lines);
    }
}

TEST_F(TextWrap, AWordWiderThanALineBreaksBetweenWholeCharacters) {
    const FontFace face{17, FontWeight::regular, false};
    const WrapStyle style{face, Color{}, TextAlign::left, 1.4f};
    const struct Case {
        std::string word;
        float width;
    } cases[] = {
        {"Breastfeeding", ttf_width("Breast", face)},
        {"cr\xC3\xA8me-br\xC3\xBBl\xC3\xA9"
         "e",
         ttf_width("cr\xC3\xA8me", face)},
        {"\xE2\x80\x9C\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\x9D", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const TextBlock block = wrap_text("a " + c.word, style, c.width, fonts);
        const std::vector<std::string> lines = lines_of(block);
        ASSERT_GE(lines.size(), 3u);
        // The short word keeps its own line; the long one starts a new line.
        EXPECT_EQ(lines[0], "a");
        std::string joined;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& piece = lines[i];
            ASSERT_FALSE(piece.empty());
            // Never cut inside a character.
            EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << piece;
            // Each piece fits, and all but the last take the line as far as
            // it goes: one character more would not fit.
            EXPECT_LE(ttf_width(piece, face), c.width) << piece;
            if (i + 1 < lines.size()) {
                const std::string& next = lines[i + 1];
                std::size_t one = 1;
                while (one < next.size() && (static_cast<unsigned char>(next[one]) & 0xC0) == 0x80)
                    ++one;
                EXPECT_GT(ttf_width(piece + next.substr(0, one), face), c.width) << piece;
            }
            joined += piece;
        }
        EXPECT_EQ(joined, c.word);
    }
}

// One pixel size serves different sizes in units at different scales: 41
// units at scale 2 and 27.2 at scale 3 are both 82 pixels. A width measured
// at one must not be handed out in the other's units.
TEST_F(TextWrap, AWidthMeasuredAtOneScaleHoldsAtAnother) {
    const FontFace at_two{41, FontWeight::bold, false};
    const FontFace at_three{27.2f, FontWeight::bold, false};
    fonts.set_scale(2);
    ASSERT_EQ(fonts.pixel_size(at_two), 82);
    const float first = fonts.width("Pregnancy at a glance", at_two);
    EXPECT_FLOAT_EQ(first, ttf_width("Pregnancy at a glance", at_two) / 2);
    fonts.set_scale(3);
    ASSERT_EQ(fonts.pixel_size(at_three), 82);
    EXPECT_FLOAT_EQ(fonts.width("Pregnancy at a glance", at_three),
                    ttf_width("Pregnancy at a glance", at_three) / 3);
    fonts.set_scale(1);
}

} // namespace
} // namespace cradle
