// A field as painted with the real fonts on SDL's software renderer: a box
// whose edge stands off the page, the hint in a quieter colour that still
// reads, and a long line that shows its end with the caret in the box.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/input/text_entry.h"
#include "runtime/view/view.h"
#include "tests/support/contrast.h"
#include "tests/support/draw_view.h"
#include "tests/support/field_fixture.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
using testing::contrast;

// The colour expected beside the field. It is compared with a painted pixel for equality, with no
// tolerance, so it has to follow the page colour of the fixture.
constexpr Color page{0xfb, 0xf7, 0xf3, 0xff};

// Each test gets its own started app, view and text entry, and reads the field back in two ways:
// list() gives the draw commands, paint() the finished pixels. Both lay the view out first through
// placed(), and both take their size from scale_, which pixel() and darkest() use again to turn
// units into pixels.
class FieldLookTest : public ::testing::Test {
protected:
    // Fonts need SDL_ttf running. The suite starts it before any fixture is built and stops it
    // after the last one, with its FontLibrary, is gone.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        app_ = testing::field_fixture();
        ASSERT_NE(app_, nullptr);
        app_->start();
        search_ = app_->runtime().graph().find("Search").index;
        view_ = std::make_unique<View>(app_->runtime().description(), fonts_);
        entry_ = std::make_unique<TextEntry>(app_->runtime());
    }

    const Style& style() const { return app_->runtime().description().elements[search_].style; }
    // Lays the view out again on every call, so the result follows what has been typed since.
    // list() and paint() call this too, so a test that goes on using the result across them keeps
    // a copy, as the long line test does.
    const Layout::Placed& placed() {
        view_->update(app_->runtime().graph(), app_->runtime().ads(), 360, 720);
        return view_->layout().at(search_);
    }
    // Carries the focus and the unfinished composition from the entry into the paint. A default
    // PaintState stands for the same field without the focus.
    PaintState editing() const {
        PaintState state;
        state.editing = entry_->focused();
        state.composition = entry_->composition();
        return state;
    }
    DisplayList list(const PaintState& state) {
        // Called for its layout update alone; the result is not needed here.
        placed();
        DisplayList out;
        fonts_.set_scale(scale_);
        testing::draw_view(*view_, app_->runtime().ads(), state, scale_, pictures_for_list(), out);
        return out;
    }
    // Does not set the font scale itself, so each test sets it before the first paint or
    // measurement.
    Surface paint(const PaintState& state) {
        placed();
        // At scale 2 this is 720 by 1440 pixels. RGBA32 puts the bytes in the order r, g, b, a on
        // any machine, which pixel() relies on.
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(360 * scale_),
                                                       static_cast<int>(720 * scale_), 32,
                                                       SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
        {
            // The inner scope ends the painter before its renderer is destroyed.
            Painter painter(renderer, fonts_);
            DisplayList frame;
            testing::draw_view(*view_, app_->runtime().ads(), state, scale_, painter.pictures(),
                               frame);
            painter.paint(frame);
            // SDL may hold draw calls in a queue; presenting carries them out, so the surface is
            // complete when it is read.
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    }
    // Takes units and rounds down to the pixel that holds the point: 10.25 units at scale 2 is
    // 20.5, so pixel 20. There is no bounds check; the point must lie on the surface.
    Color pixel(const SDL_Surface& s, float ux, float uy) const {
        const int px = static_cast<int>(std::floor(ux * scale_));
        const int py = static_cast<int>(std::floor(uy * scale_));
        // Rows are stepped by pitch, which can be larger than the width times four.
        const auto* p = static_cast<const std::uint8_t*>(s.pixels) + py * s.pitch + px * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The darkest pixel in a rect of units.
    Color darkest(const SDL_Surface& s, Rect r) const {
        // Starting from white means a rect with no area gives white.
        Color best{255, 255, 255, 255};
        // A step of 1 / scale_ visits each pixel once: half a unit at scale 2.
        for (float y = r.y; y < r.bottom(); y += 1 / scale_)
            for (float x = r.x; x < r.right(); x += 1 / scale_) {
                const Color c = pixel(s, x, y);
                if (c.r + c.g + c.b < best.r + best.g + best.b) best = c;
            }
        return best;
    }
    PictureSizes& pictures_for_list() { return no_pictures_; }

    struct NoPictures final : PictureSizes {
        bool size_of(const std::string&, int&, int&) override { return false; }
    } no_pictures_;
    // Declared ahead of the app and the view, so it is destroyed after them; the view is built
    // with these fonts.
    FontLibrary fonts_{default_font_folder()};
    std::unique_ptr<testing::AppHarness> app_;
    std::uint32_t search_ = 0;
    std::unique_ptr<View> view_;
    std::unique_ptr<TextEntry> entry_;
    float scale_ = 2;
};

TEST_F(FieldLookTest, TheEdgeAndTheHintReadAgainstWhatIsAroundThem) {
    fonts_.set_scale(scale_);
    const Surface s = paint({});
    const Rect r = placed().rect;
    // The edge, a unit inside the rect halfway down, against the page.
    const Color edge = pixel(*s, r.x + 0.25f, r.y + r.h / 2);
    // Four units to the left of the rect, level with the edge sample.
    const Color behind = pixel(*s, r.x - 4, r.y + r.h / 2);
    EXPECT_EQ(behind, page);
    EXPECT_GE(contrast(edge, behind), 3.0) << "the field's edge does not stand off the page";
    // Four units in from the corner, past the edge and onto the fill.
    const Color fill = pixel(*s, r.x + 4, r.y + 4);
    EXPECT_EQ(fill, *style().fill);
    // Glyph borders are blended with the fill, so the darkest pixel is the nearest to the hint's
    // full colour. The differences of the three channels may add up to 12.
    const Color hint = darkest(*s, placed().content);
    EXPECT_LE(std::abs(hint.r - style().hint_color.r) + std::abs(hint.g - style().hint_color.g) +
                  std::abs(hint.b - style().hint_color.b),
              12)
        << "the hint is not drawn in its colour";
    EXPECT_GE(contrast(hint, fill), 4.5);
    EXPECT_GT(contrast(style().color, fill), contrast(hint, fill)) << "the hint is not quieter";
}

TEST_F(FieldLookTest, ALongLineShowsItsEndWithTheCaretInTheBox) {
    fonts_.set_scale(scale_);
    // Taken while the field is empty, to show later that a full line leaves the height alone.
    const float empty_height = placed().rect.h;
    entry_->tap(search_);
    std::string words;
    while (words.size() < TextEntry::max_characters) words += "pram cot bag ";
    // The loop adds 13 characters at a time, so the words can run up to 12 past the limit; the
    // entry must keep exactly the limit.
    entry_->commit(words);
    ASSERT_EQ(entry_->typed().size(), TextEntry::max_characters);
    const Layout::Placed p = placed();
    EXPECT_EQ(p.rect.h, empty_height) << "a long line wrapped";
    // Without an overflowing line nothing would be scrolled, and the checks below would prove
    // little.
    ASSERT_GT(p.text->width, p.content.w) << "the line is not longer than the box";

    // The caret: a bar in the text's colour, inside the content box.
    const DisplayList drawn = list(editing());
    int carets = 0;
    for (const DrawCommand& c : drawn.commands) {
        const auto* fill = std::get_if<FillShape>(&c);
        // The caret is told from other filled shapes by having the text's colour.
        if (fill == nullptr || !(fill->color == style().color)) continue;
        ++carets;
        // Commands are in pixels and the layout in units, hence the scale; one pixel is allowed
        // for rounding.
        EXPECT_GE(fill->rect.x, p.content.x * scale_ - 1);
        EXPECT_LE(fill->rect.x + fill->rect.w, p.content.right() * scale_ + 1);
    }
    // Also fails when no caret was found, in which case the bounds above were never checked.
    EXPECT_EQ(carets, 1);

    const Surface s = paint(editing());
    // Text reaches the caret at the right of the box and starts at its left
    // (the line's start is scrolled out), and nothing is written in the
    // padding either side.
    const Rect band{p.content.x, p.content.y, 8, p.content.h};
    const Color left = darkest(*s, band);
    // This strip runs from 10 to 2 units short of the content's right edge.
    const Color right = darkest(*s, {p.content.right() - 10, p.content.y, 8, p.content.h});
    EXPECT_LT(left.r, 0x90) << "nothing drawn at the start of the box";
    EXPECT_LT(right.r, 0x90) << "the end of the line is not in sight";
    // Each strip keeps 2 units clear at both ends, away from the field's edge and the text. A
    // padding of 12 units would leave 8 to search. If the darkest pixel is the fill, nothing
    // darker was drawn there.
    const Color pad_left =
        darkest(*s, {p.rect.x + 2, p.content.y, p.content.x - p.rect.x - 4, p.content.h});
    const Color pad_right = darkest(*s, {p.content.right() + 2, p.content.y,
                                         p.rect.right() - p.content.right() - 4, p.content.h});
    EXPECT_EQ(pad_left, *style().fill) << "text spilled into the padding";
    EXPECT_EQ(pad_right, *style().fill) << "text spilled into the padding";
}

TEST_F(FieldLookTest, ACompositionIsUnderlinedAfterTheTextAndTheHintGivesWay) {
    fonts_.set_scale(scale_);
    entry_->tap(search_);
    entry_->compose("co");
    const DisplayList drawn = list(editing());
    bool composed = false, hint = false;
    for (const DrawCommand& c : drawn.commands) {
        if (const auto* run = std::get_if<TextRun>(&c)) {
            if (run->text == "co") composed = run->underline > 0;
            if (run->color == style().hint_color) hint = true;
        }
    }
    EXPECT_TRUE(composed) << "the composition is not drawn underlined";
    EXPECT_FALSE(hint) << "the hint is drawn over a composition";
    // Without the focus the composition is not drawn; the hint is.
    composed = hint = false;
    // The entry still holds its composition; only the paint state lacks the focus. Binding the
    // loop to a member of the temporary list keeps the whole list alive until the loop ends.
    for (const DrawCommand& c : list({}).commands) {
        if (const auto* run = std::get_if<TextRun>(&c)) {
            if (run->text == "co") composed = true;
            if (run->color == style().hint_color) hint = true;
        }
    }
    EXPECT_FALSE(composed);
    EXPECT_TRUE(hint);
}

} // namespace
} // namespace cradle
