// The home screen and a week page drawn on the network of a build without
// ads: no banner, and no empty strip where it would be. The page reaches the
// window's bottom edge, and its bottom rows are the page's own, drawn as the
// same page is drawn with the simulated network on a screen taller by the
// banner's strip (where the page gets the same room and the banner sits below
// it).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>
#include <set>
#include <string>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/view/ad_geometry.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

constexpr int width = 360, height = 720;

class NoAdsPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        TTF_Quit();
    }

    static const TourStop& stop(const std::string& name) {
        static const std::vector<TourStop> stops = tour_stops();
        for (const TourStop& s : stops) {
            if (s.name == name) return s;
        }
        ADD_FAILURE() << "no tour stop " << name;
        return stops.front();
    }

    // The screen drawn with SDL's software renderer, as --screenshot draws it.
    Surface picture(Runtime& runtime, int h) {
        const std::string file = testing::make_temp_folder("no-ads-picture") + "/shot.png";
        std::string error;
        EXPECT_TRUE(write_screenshot(runtime, fonts, {width, h, 1}, file, error)) << error;
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (raw == nullptr) return Surface(nullptr, SDL_FreeSurface);
        Surface rgba(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        SDL_FreeSurface(raw);
        return rgba;
    }

    static std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
        return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 |
               p[2];
    }

    Rect placed(Runtime& runtime, const char* id) {
        Layout layout(runtime.description(), fonts);
        layout.update(runtime.graph(), width, height, banner_strip(runtime.ads()));
        return layout.at(runtime.graph().find(id).index).rect;
    }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(NoAdsPicture, NoBannerAndNoEmptyStripTheScrollViewReachesTheBottomEdge) {
    const struct {
        const char* stop;
        const char* scroll;
    } screens[] = {{"home", "HomeScroll"}, {"week-12", "Week12_Scroll"}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.stop);
        auto simulated = testing::AppHarness::shipped_at(stop(s.stop), AdNetworkChoice::simulated);
        auto none = testing::AppHarness::shipped_at(stop(s.stop), AdNetworkChoice::none);
        ASSERT_TRUE(simulated && none);
        Runtime& sim = simulated->runtime();
        Runtime& bare = none->runtime();

        // Where the simulated network shows its banner, and the strip it keeps.
        ASSERT_EQ(sim.ads().banners().size(), 1u);
        Layout sim_layout(sim.description(), fonts);
        sim_layout.update(sim.graph(), width, height, banner_strip(sim.ads()));
        const Rect banner = banner_rect(sim_layout, sim.ads().banners().front());
        const Rect sim_scroll = placed(sim, s.scroll);
        ASSERT_LE(sim_scroll.bottom(), banner.y);

        // Without ads the scroll view runs to the window's bottom edge.
        const Rect scroll = placed(bare, s.scroll);
        EXPECT_EQ(scroll.y, sim_scroll.y);
        EXPECT_EQ(scroll.bottom(), static_cast<float>(height));

        Surface with_banner = picture(sim, height);
        Surface without = picture(bare, height);
        const int strip = static_cast<int>(banner_strip(sim.ads()));
        Surface taller = picture(sim, height + strip);
        ASSERT_TRUE(with_banner && without && taller);

        // Where the banner was, the picture is another: most of its pixels differ.
        int changed = 0, in_box = 0;
        for (int y = static_cast<int>(banner.y); y < static_cast<int>(banner.bottom()); ++y) {
            for (int x = static_cast<int>(banner.x); x < static_cast<int>(banner.right()); ++x) {
                ++in_box;
                if (pixel(*with_banner, x, y) != pixel(*without, x, y)) ++changed;
            }
        }
        EXPECT_GT(changed * 2, in_box) << changed << " of " << in_box << " pixels changed";

        // Every row, the bottom ones included, is the page's own, and the
        // bottom rows hold the page's content, not one flat colour.
        int differing_rows = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pixel(*without, x, y) != pixel(*taller, x, y)) {
                    ++differing_rows;
                    break;
                }
            }
        }
        EXPECT_EQ(differing_rows, 0);
        std::set<std::uint32_t> bottom_colours;
        for (int y = height - strip; y < height; ++y) {
            for (int x = 0; x < width; ++x) bottom_colours.insert(pixel(*without, x, y));
        }
        EXPECT_GT(bottom_colours.size(), 2u);
    }
}

} // namespace
} // namespace cradle
