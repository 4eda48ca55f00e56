// The focus ring as painted: around the focused control, outside its edge,
// wide enough and in a colour that stands out from what is around it, and
// gone once a pointer takes over.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/pointer_input.h"
#include "tests/support/app_harness.h"
#include "tests/support/contrast.h"
#include "tests/support/paint_view.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

using testing::contrast;

// Paints one laid out view three times, without focus, with a control focused and after a pointer
// has gone down, and compares the same points in the pictures. Layout and app stay the same
// between the paints, so a difference at a point comes from the focus state. The focus is moved by
// key presses, as a keyboard user would, and handed to the paint through PaintState. The font
// scale has to be set before the view is laid out and painted.
class FocusRingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The screen as the window would paint it, at `scale` pixels a unit.
    Surface paint(testing::AppHarness& app, const View& view, const PaintState& state,
                  float scale) {
        // RGBA32 fixes the byte order that pixel() reads, and each paint gets a surface of its own
        // so that earlier pictures stay available for comparison.
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(360 * scale),
                                                       static_cast<int>(720 * scale), 32,
                                                       SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
        {
            // The painter lives in an inner scope so that it is gone before its renderer is
            // destroyed.
            Painter painter(renderer, fonts);
            DisplayList list;
            testing::draw_view(view, app.runtime().ads(), state, scale, painter.pictures(), list);
            painter.paint(list);
            // Carries out any draw calls SDL still holds, so the surface can be read afterwards.
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    }

    // Takes pixels, not units: callers multiply by the scale first. Fractions round down, and the
    // point must lie on the surface, as nothing checks it.
    static Color pixel(const SDL_Surface& s, float x, float y) {
        const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        const auto* p = static_cast<const std::uint8_t*>(s.pixels) + py * s.pitch + px * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(FocusRingTest, TheRingIsOutsideTheControlWideAndClearAgainstWhatIsAround) {
    struct Case {
        const char* control;
        bool quit_question; // QuitNo sits on the dialog's white card
    };
    const Case cases[] = {
        {"Topic_ParentalCare", false}, {"SideMenuButtonTwo", false}, {"QuitNo", true}};
    for (float scale : {1.0f, 2.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.control) + " at scale " + std::to_string(scale));
            // A new app for each case and scale, so that neither an open quit question nor a moved
            // focus carries over.
            auto app = testing::AppHarness::shipped();
            app->start();
            app->frame();
            // The question has to be open, and a frame run, before the view is laid out, or QuitNo
            // would not be there to focus.
            if (c.quit_question) {
                app->press_back();
                app->frame();
            }
            fonts.set_scale(scale);
            View view(app->runtime().description(), fonts);
            view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
            const Layout& layout = view.layout();
            PointerInput pointer(app->runtime(), view);
            KeyboardFocus focus(app->runtime(), view, pointer);
            const std::uint32_t target = app->runtime().graph().find(c.control).index;
            // Steps forward until the target has the focus. The limit of 40 stops the loop if the
            // target is never reached, and the assertion after it reports that.
            for (int i = 0; i < 40 && focus.focused() != target; ++i) focus.key(FocusKey::next, 0);
            ASSERT_EQ(focus.focused(), target);

            // The picture without a ring, which every later sample is measured against.
            const Surface plain = paint(*app, view, PaintState{}, scale);
            PaintState state;
            state.focused = focus.focused();
            const Surface ringed = paint(*app, view, state, scale);

            const Rect r = layout.at(target).rect;
            // The middle of each side, in pixels, keeps the samples away from the corners.
            const float mid_x = (r.x + r.w / 2) * scale, mid_y = (r.y + r.h / 2) * scale;
            // Each side, at points across the ring's width (in units out
            // from the edge): the ring colour there, against what was there.
            const float across[] = {focus_ring_gap + 0.5f, focus_ring_gap + 1.5f,
                                    focus_ring_gap + focus_ring_width - 0.5f};
            // Keeps the sample at gap + 1.5 within the ring. At a width of 2 the last sample falls
            // on that same point; at 3 it moves out to gap + 2.5.
            ASSERT_GE(focus_ring_width, 2);
            int sides = 0;
            for (float d : across) {
                // The same distance out from the top, bottom, left and right edges, turned into
                // pixels.
                const struct {
                    float x, y;
                } at[] = {{mid_x, (r.y - d) * scale},
                          {mid_x, (r.bottom() + d) * scale},
                          {(r.x - d) * scale, mid_y},
                          {(r.right() + d) * scale, mid_y}};
                for (const auto& p : at) {
                    const Color before = pixel(*plain, p.x, p.y);
                    const Color after = pixel(*ringed, p.x, p.y);
                    // Compares the ring with what was at that very point before, so it must stand
                    // out from the page, a neighbouring control or the dialog's card alike.
                    EXPECT_GE(contrast(before, after), 3.0)
                        << "at " << p.x << "," << p.y << " " << d << " units out";
                    ++sides;
                }
            }
            // Three distances on four sides make 12 samples, which shows that no side was left
            // out.
            EXPECT_EQ(sides, 12);
            // The control itself, just inside its edge, is as it was.
            const Color inside_plain = pixel(*plain, mid_x, (r.y + 1.5f) * scale);
            // A ring drawn over the control instead of around it would change this point, 1.5
            // units inside the top edge.
            const Color inside_ringed = pixel(*ringed, mid_x, (r.y + 1.5f) * scale);
            EXPECT_EQ(inside_plain.r, inside_ringed.r);
            EXPECT_EQ(inside_plain.g, inside_ringed.g);
            EXPECT_EQ(inside_plain.b, inside_ringed.b);

            // A pointer going down takes the focus, and the ring goes.
            EXPECT_TRUE(focus.pointer_down());
            PaintState after_pointer;
            // Taken from the focus object again, not cleared by hand, so the paint shows what the
            // pointer really did to the focus.
            after_pointer.focused = focus.focused();
            const Surface cleared = paint(*app, view, after_pointer, scale);
            // One unit beyond the gap is inside the ring, so any ring left behind would show here.
            const Color top = pixel(*cleared, mid_x, (r.y - focus_ring_gap - 1) * scale);
            const Color was = pixel(*plain, mid_x, (r.y - focus_ring_gap - 1) * scale);
            EXPECT_EQ(top.r, was.r);
            EXPECT_EQ(top.g, was.g);
            EXPECT_EQ(top.b, was.b);
        }
    }
    fonts.set_scale(1);
}

} // namespace
} // namespace cradle
