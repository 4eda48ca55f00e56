// How the shipped controls look and answer, as drawn and as tapped where a
// finger lands: the quit question's dimmed outside, and the toggle pairs'
// two-option controls.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/input/pointer_input.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

class Look : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        TTF_Quit();
    }

    void SetUp() override {
        app = testing::AppHarness::shipped();
        ASSERT_NE(app, nullptr);
        app->start();
        app->frame();
        app->take();
    }

    // The layout as the window would have it now, `height` units tall.
    void lay_out(float height = 720) {
        view = std::make_unique<View>(app->runtime().description(), fonts);
        view->update(app->runtime().graph(), app->runtime().ads(), 360, height);
        layout = &view->layout();
        input = std::make_unique<PointerInput>(app->runtime(), *view);
    }

    std::uint32_t index(const char* id) const { return app->runtime().graph().find(id).index; }
    Rect rect(const char* id) const { return layout->at(index(id)).rect; }

    // A finger down and up at (x, y); the operations it ran.
    Lines tap_at(float x, float y) {
        input->down(x, y, now_ += 100);
        input->up(x, y, now_ += 50);
        return testing::lines_starting(app->take(), "op ");
    }

    // The scene drawn as it stands, `height` units tall, at scale 2.
    Surface picture(int height = 720) {
        const std::string file = testing::make_temp_folder("look") + "/shot.png";
        std::string error;
        EXPECT_TRUE(write_screenshot(app->runtime(), fonts, {360, height, 2}, file, error))
            << error;
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (raw == nullptr) return Surface(nullptr, SDL_FreeSurface);
        Surface rgba(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        SDL_FreeSurface(raw);
        fonts.set_scale(1);
        return rgba;
    }

    static Color pixel(const SDL_Surface& s, float x_units, float y_units) {
        const int x = static_cast<int>(x_units * 2), y = static_cast<int>(y_units * 2);
        const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static int brightness(Color c) { return c.r + c.g + c.b; }

    FontLibrary fonts{default_font_folder()};
    std::unique_ptr<testing::AppHarness> app;
    std::unique_ptr<View> view;
    Layout* layout = nullptr;
    std::unique_ptr<PointerInput> input;
    std::uint32_t now_ = 1000;
};

TEST_F(Look, ATapOutsideTheQuitQuestionMeansNoAndOneOnTheDialogDoesNothing) {
    const struct {
        const char* where;
        float x, y; // units; negative y from the bottom
    } outside[] = {{"top left", 8, 8}, {"beside the dialog", 6, 360}, {"on the banner", 180, -30}};
    for (const auto& o : outside) {
        SCOPED_TRACE(o.where);
        app->press_back();
        app->frame();
        app->take();
        ASSERT_TRUE(app->active("QuitPanel"));
        lay_out();
        // On the dialog, away from its answers: nothing, and it stays.
        const Rect card = rect("QuitCard");
        EXPECT_EQ(tap_at(card.x + 10, card.y + 10), Lines{});
        const Rect question = rect("QuitQuestion");
        EXPECT_EQ(tap_at(question.x + question.w / 2, question.y + question.h / 2), Lines{});
        EXPECT_TRUE(app->active("QuitPanel"));
        const float y = o.y < 0 ? layout->height() + o.y : o.y;
        EXPECT_EQ(tap_at(o.x, y), Lines{"op Main.NoBtnClicked"});
        EXPECT_FALSE(app->active("QuitPanel"));
        EXPECT_FALSE(app->flag("QuitPanel"));
    }
}

TEST_F(Look, TheQuitQuestionDimsTheBannerToo) {
    lay_out();
    ASSERT_FALSE(app->runtime().ads().banners().empty());
    const Rect banner = banner_rect(*layout, app->runtime().ads().banners().front());
    // Inside the banner's box, clear of its label.
    const float xs[] = {banner.x + 6, banner.x + 30, banner.right() - 8};
    const float y = banner.y + 6;
    Surface bright = picture();
    ASSERT_TRUE(bright);
    app->press_back();
    app->frame();
    Surface dimmed = picture();
    ASSERT_TRUE(dimmed);
    for (float x : xs) {
        const int before = brightness(pixel(*bright, x, y));
        const int after = brightness(pixel(*dimmed, x, y));
        EXPECT_LT(after, before * 2 / 3) << "at " << x << ": " << before << " then " << after;
    }
}

// Both options of each pair are on screen in every pattern, each reached by
// a tap at its middle, and only the option whose card is open draws chosen.
TEST_F(Look, TheToggleRowsShowBothOptionsAndOnlyTheOpenSideChosen) {
    struct Pair {
        const char* slots[2];
        const char* cards[2];
        const char* taps[2]; // the operation of each side
    };
    const Pair pairs[] = {
        {{"MainPairSlotOne", "MainPairSlotTwo"},
         {"MainPairPanelOne", "MainPairPanelTwo"},
         {"op Main.Button_One", "op Main.Button_Two"}},
        {{"MenuSlotOne", "MenuSlotTwo"},
         {"MenuPanelOne", "MenuPanelTwo"},
         {"op Menu.MenuButtonONE", "op Menu.MenuButtonTWO"}},
    };
    // The home is laid out tall enough to hold both rows and a card unscrolled.
    const float tall = 1800;
    // No interstitial covers the screen: Button_Two offers one.
    app->runtime().ads().set_ready(false);
    app->runtime().ads().set_fill(false);
    for (const Pair& pair : pairs) {
        // Each pair from a fresh start: an open card above the other pair's
        // row would push it out of the picture.
        app.reset();
        SetUp();
        app->runtime().ads().set_ready(false);
        app->runtime().ads().set_fill(false);
        // At rest, then each side opened in turn by a tap on it, then back.
        const int opened[] = {-1, 0, 1, 0, 1};
        for (int step = 0; step < 5; ++step) {
            const int open = opened[step];
            SCOPED_TRACE(std::string(pair.slots[0]) + " with side " + std::to_string(open) +
                         " open, step " + std::to_string(step));
            lay_out(tall);
            if (open >= 0) {
                const Rect slot = rect(pair.slots[open]);
                EXPECT_EQ(tap_at(slot.x + slot.w / 2, slot.y + slot.h / 2), Lines{pair.taps[open]});
                app->frame();
                app->take();
                lay_out(tall);
            }
            for (int side = 0; side < 2; ++side)
                EXPECT_EQ(app->active(pair.cards[side]), side == open) << pair.cards[side];
            Surface shot = picture(static_cast<int>(tall));
            ASSERT_TRUE(shot);
            for (int side = 0; side < 2; ++side) {
                const Rect slot = rect(pair.slots[side]);
                ASSERT_TRUE(layout->at(index(pair.slots[side])).visible);
                EXPECT_GE(slot.w, 100);
                EXPECT_GE(slot.h, 48);
                // What a tap there reaches is a control inside this slot.
                const std::optional<std::uint32_t> hit =
                    view->hit(slot.x + slot.w / 2, slot.y + slot.h / 2);
                ASSERT_TRUE(hit.has_value()) << slot.x << "," << slot.y << " " << slot.w << "x"
                                             << slot.h << " of " << layout->height();
                EXPECT_EQ(app->runtime().description().elements[*hit].parent,
                          index(pair.slots[side]));
                // Near the top edge, clear of the label: white, or the
                // terracotta of a chosen option.
                const Color c = pixel(*shot, slot.x + slot.w / 2, slot.y + 4);
                const bool drawn_chosen = brightness(c) < 400;
                EXPECT_EQ(drawn_chosen, side == open)
                    << pair.slots[side] << " is " << int{c.r} << "," << int{c.g} << "," << int{c.b};
            }
        }
    }
}

// The option always shown and the pair's own control above it run the
// same operations, whichever of them a tap reaches.
TEST_F(Look, AnOptionAndThePairsOwnControlTapAlike) {
    const struct {
        const char* option;
        const char* control;
        const char* other; // the other side's control
    } sides[] = {{"MainPairOptionOne", "MainPairButtonOne", "MainPairButtonTwo"},
                 {"MainPairOptionTwo", "MainPairButtonTwo", "MainPairButtonOne"},
                 {"MenuOptionOne", "MenuButtonOne", "MenuButtonTwo"},
                 {"MenuOptionTwo", "MenuButtonTwo", "MenuButtonOne"}};
    // One app at a time: the ad manager is reached through a registry that
    // the last app to start fills.
    auto tap_in_fresh_app = [](const std::string& control, const std::string& other) {
        auto fresh = testing::AppHarness::shipped();
        fresh->start();
        // The pair's own control for a side shows only while that side is
        // not open; the other side is opened first where it is hidden.
        if (!fresh->active(control)) fresh->tap(other);
        fresh->take();
        EXPECT_TRUE(fresh->active(control)) << control;
        return fresh->tap(control);
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.option);
        const Lines by_option = tap_in_fresh_app(side.option, side.other);
        const Lines by_control = tap_in_fresh_app(side.control, side.other);
        EXPECT_EQ(by_option, by_control);
        EXPECT_FALSE(testing::lines_starting(by_option, "op ").empty());
    }
}

} // namespace
} // namespace cradle
