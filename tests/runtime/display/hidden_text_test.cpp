// A long page's lines above and below its scroll view are left out of the
// frame's display list, and leaving them out changes no pixel: painting the
// left-out runs too, under the view's clip, paints exactly the same frame,
// wherever the page is scrolled to (lines cut by the view's top and bottom
// edges among them), at scale 1 and 2, with the real fonts.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/display/display_list_writer.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

class HiddenTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    Surface paint(const DisplayList& list, float scale) {
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(360 * scale),
                                                       static_cast<int>(720 * scale), 32,
                                                       SDL_PIXELFORMAT_ARGB8888),
                        SDL_FreeSurface);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
        {
            Painter painter(renderer, fonts);
            painter.paint(list);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    }

    FontLibrary fonts{default_font_folder()};
};

using RunAt = std::tuple<const char*, int, int>;

RunAt place_of(const TextRun& run) { return {run.text.data(), run.x, run.y}; }

int differing_pixels(const SDL_Surface& a, const SDL_Surface& b) {
    int differ = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* pa = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch);
        const auto* pb = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) differ += pa[x] != pb[x];
    }
    return differ;
}

TEST_F(HiddenTextTest, LinesOutsideTheScrollViewAreLeftOutAndChangeNoPixel) {
    for (float scale : {1.0f, 2.0f}) {
        auto app = testing::AppHarness::shipped();
        app->start();
        app->frame();
        app->tap("Topic_NewBorn");
        app->frame();
        ASSERT_TRUE(app->active("Guide_NewBorn"));
        const SceneDescription& scene = app->runtime().description();
        std::uint32_t guide = 0, scroll = 0;
        for (std::uint32_t e = 0; e < scene.elements.size(); ++e) {
            if (scene.elements[e].id == "Guide_NewBorn") guide = e;
            if (scene.elements[e].id == "Scroll_NewBorn") scroll = e;
        }
        fonts.set_scale(scale);
        View view(scene, fonts);
        view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
        PictureCache pictures(nullptr); // sizes only: nothing is drawn from it
        const Layout::ScrollState* state = view.layout().scroll_state(scroll);
        ASSERT_NE(state, nullptr);
        ASSERT_GT(state->max_offset(), 2000) << "the page is long enough to leave lines out";
        // Offsets that are not whole lines, so lines straddle the edges.
        for (float offset : {0.0f, 333.3f, 1717.5f, 2001.25f, state->max_offset()}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", scrolled to " +
                         std::to_string(offset));
            view.layout().scroll_by(scroll, offset - state->offset);
            DisplayList list;
            testing::draw_view(view, app->runtime().ads(), PaintState{}, scale, pictures, list);

            // Every run of the page, where the writer would put it.
            const Layout::Placed& p = view.layout().at(guide);
            ASSERT_NE(p.text, nullptr);
            DisplayList all;
            DisplayListWriter(all, scale).text(*p.text, p.content.x, p.content.y);
            std::set<RunAt> written;
            for (const DrawCommand& c : list.commands) {
                if (const auto* run = std::get_if<TextRun>(&c)) written.insert(place_of(*run));
            }
            // The left-out ones painted last, under the page's clip.
            DisplayList with_left_out = list;
            DisplayListWriter(with_left_out, scale).clip_to(view.layout().at(guide).clip);
            int left_out = 0;
            for (const DrawCommand& c : all.commands) {
                const auto* run = std::get_if<TextRun>(&c);
                if (run == nullptr || written.count(place_of(*run))) continue;
                with_left_out.commands.push_back(*run);
                ++left_out;
            }
            const int runs = static_cast<int>(p.text->runs.size());
            EXPECT_GT(left_out, runs / 2) << "of " << runs << " runs, most are off the screen";
            EXPECT_LT(left_out, runs) << "some of the page shows";
            const Surface frame = paint(list, scale);
            const Surface reference = paint(with_left_out, scale);
            EXPECT_EQ(differing_pixels(*frame, *reference), 0);
        }
    }
}

} // namespace
} // namespace cradle
