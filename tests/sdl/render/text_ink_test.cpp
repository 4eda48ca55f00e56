// Every text of the shipped screens, laid out by the real scene and painted by
// the painter with the real fonts at the scales phones have: no ink falls
// outside the box the layout gave the text. The reference is the painted
// pixels, not the wrapper's widths.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "app/tour.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/layout.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"
#include "tests/support/search_screens.h"

namespace cradle {
namespace {

// Inked pixels outside a box, by side. A pixel in a corner counts for the
// side above or below.
struct Outside {
    int left = 0, right = 0, top = 0, bottom = 0;
    // Runs whose picture is wider than the width the wrapper placed them by.
    int wider_than_measured = 0;
    bool any() const { return left + right + top + bottom + wider_than_measured > 0; }
};

// Paints text blocks into a strip of the screen around their box, band by
// band, and counts the ink that lands outside the box. Only the outside is
// cleared, drawn (through the clip) and read, which keeps tall pages cheap.
class InkProbe {
public:
    explicit InkProbe(FontLibrary& fonts) : fonts_(fonts) {}
    ~InkProbe() { release(); }
    InkProbe(const InkProbe&) = delete;
    InkProbe& operator=(const InkProbe&) = delete;

    // `block` drawn with its top left at (x, y), checked against `box`, all
    // in units. The box's edges are where the painter puts a rect's edges:
    // rounded to the nearest pixel.
    Outside outside(const TextBlock& block, float x, float y, const Rect& box) {
        const float s = fonts_.scale();
        const int margin = static_cast<int>(std::lround(8 * s));
        const int left = static_cast<int>(std::lround(box.x * s));
        const int right = static_cast<int>(std::lround(box.right() * s));
        const int top = static_cast<int>(std::lround(box.y * s));
        const int bottom = static_cast<int>(std::lround(box.bottom() * s));
        // The text may start above its box or end below it: look from the
        // higher of the two to the lower, with a margin.
        const int first_row =
            std::min(top, static_cast<int>(std::floor((y + text_top(block)) * s))) - margin;
        const int last_row =
            std::max(bottom, static_cast<int>(std::ceil((y + block.height) * s))) + margin;
        const int width = right - left + 2 * margin;
        ensure(width, band_rows);
        Outside out;
        for (int band = first_row; band < last_row; band += band_rows) {
            // Screen pixel (left - margin, band) is the surface's (0, 0).
            const int rows = std::min(band_rows, last_row - band);
            const int box_top = std::clamp(top - band, 0, rows);
            const int box_bottom = std::clamp(bottom - band, 0, rows);
            const SDL_Rect parts[] = {
                {0, 0, width, box_top},                                  // above
                {0, box_bottom, width, rows - box_bottom},               // below
                {0, box_top, margin, box_bottom - box_top},              // left
                {width - margin, box_top, margin, box_bottom - box_top}, // right
            };
            // Only the runs that reach into this band: each is rasterised
            // once a band, not once for every band of the page.
            TextBlock part;
            part.boxes = block.boxes;
            const float band_top = static_cast<float>(band) / s - y;
            const float band_bottom = static_cast<float>(band + rows) / s - y;
            for (const PlacedRun& run : block.runs) {
                if (run.y < band_bottom + 1 && run.y + run.height > band_top - 1)
                    part.runs.push_back(run);
            }
            int* counts[] = {&out.top, &out.bottom, &out.left, &out.right};
            for (int i = 0; i < 4; ++i) {
                const SDL_Rect& r = parts[i];
                if (r.w <= 0 || r.h <= 0) continue;
                SDL_FillRect(surface_, &r, 0);
                SDL_RenderSetClipRect(renderer_, &r);
                testing::paint_text(*painter_, part, x - static_cast<float>(left - margin) / s,
                                    y - static_cast<float>(band) / s, fonts_.scale());
                SDL_RenderFlush(renderer_);
                *counts[i] += inked(r);
            }
            for (const PlacedRun& run : part.runs) {
                const TextCache::Entry* drawn =
                    painter_->text_cache().get(run.text, run.face, run.color);
                if (drawn != nullptr && drawn->width > std::lround(run.width * s))
                    ++out.wider_than_measured;
            }
        }
        return out;
    }

private:
    static constexpr int band_rows = 512;

    static float text_top(const TextBlock& block) {
        float t = 0;
        for (const PlacedRun& run : block.runs) t = std::min(t, run.y);
        return t;
    }

    void ensure(int width, int height) {
        if (surface_ != nullptr && surface_->w >= width && surface_->h >= height) return;
        const int w = std::max(width, surface_ != nullptr ? surface_->w : 0);
        release();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        painter_ = std::make_unique<Painter>(renderer_, fonts_);
    }

    void release() {
        painter_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    int inked(const SDL_Rect& r) const {
        int n = 0;
        for (int row = r.y; row < r.y + r.h; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch);
            for (int col = r.x; col < r.x + r.w; ++col) n += line[col] != 0;
        }
        return n;
    }

    FontLibrary& fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

class TextInk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    FontLibrary fonts{default_font_folder()};
};

// Where the painter puts an element's text: at the top of its content box,
// a button's label (and its icon above it) centred down the box.
float text_top(const ElementDescription& d, const Layout::Placed& p) {
    if (d.type != "button") return p.content.y;
    const float icon =
        d.style.icon.empty() ? 0 : Layout::button_icon_size + Layout::button_icon_gap;
    return p.content.y + std::max(0.0f, (p.content.h - icon - p.text->height) / 2) + icon;
}

std::string describe(const Outside& o) {
    std::string s;
    auto side = [&](const char* name, int n) {
        if (n > 0) s += std::string(s.empty() ? "" : ", ") + std::to_string(n) + " px " + name;
    };
    side("left", o.left);
    side("right", o.right);
    side("above", o.top);
    side("below", o.bottom);
    if (o.wider_than_measured > 0)
        s += (s.empty() ? "" : ", ") + std::to_string(o.wider_than_measured) +
             " runs drawn wider than measured";
    return s;
}

// The runs that end at or past the box's right edge, to name in a failure.
std::string at_right_edge(const TextBlock& block, float box_width) {
    std::string s;
    for (const PlacedRun& run : block.runs) {
        if (run.x + run.width >= box_width - 2 && s.size() < 160) s += " [" + run.text + "]";
    }
    return s;
}

// The tour's screens, each at three phone widths and three scales; every
// shown text, control label and page is painted once per width and scale it
// is laid out at. A page the tour does not reach is shown by setting its own
// flag and its ancestors', in the state the tour left at home.
TEST_F(TextInk, NoTextOfTheShippedScreensInksOutsideItsBox) {
    const struct { int w, h; } sizes[] = {{320, 568}, {360, 720}, {412, 915}};
    const float scales[] = {1, 2, 3};
    // (element, width in pixels, scale) already checked.
    std::set<std::tuple<std::uint32_t, long, float>> done;
    std::map<std::uint32_t, int> pages_checked;
    int blocks = 0;
    std::vector<std::string> faults;

    auto check_screen = [&](testing::AppHarness& app, const std::string& name) {
        const SceneDescription& scene = app.runtime().description();
        for (const float scale : scales) {
            fonts.set_scale(scale);
            InkProbe probe(fonts);
            for (const auto& size : sizes) {
                Layout layout(scene, fonts);
                layout.update(app.runtime().graph(), static_cast<float>(size.w),
                              static_cast<float>(size.h), banner_strip(app.runtime().ads()));
                for (std::uint32_t e = 0; e < layout.size(); ++e) {
                    const Layout::Placed& p = layout.at(e);
                    if (!p.visible || p.text == nullptr || p.text->runs.empty()) continue;
                    const auto key = std::make_tuple(e, std::lround(p.content.w * scale), scale);
                    if (!done.insert(key).second) continue;
                    const ElementDescription& d = scene.elements[e];
                    if (d.type == "richtext") ++pages_checked[e];
                    ++blocks;
                    const Outside o =
                        probe.outside(*p.text, p.content.x, text_top(d, p), p.content);
                    if (o.any()) {
                        faults.push_back(d.path + " on " + name + " at " + std::to_string(size.w) +
                                         " wide, scale " + std::to_string(static_cast<int>(scale)) +
                                         ": " + describe(o) + at_right_edge(*p.text, p.content.w));
                    }
                }
            }
        }
        fonts.set_scale(1);
    };

    for (const TourStop& stop : tour_stops()) {
        if (stop.name == "interstitial") continue; // the ad covers everything by design
        auto app = testing::AppHarness::shipped_at(stop);
        check_screen(*app, stop.name);
    }
    // The search layer with the words of its results given.
    for (const testing::SearchScreen& screen : testing::search_screens()) {
        auto app = testing::shipped_searching(screen);
        check_screen(*app, screen.name);
    }
    auto home = testing::AppHarness::shipped();
    const SceneDescription& scene = home->runtime().description();
    for (std::uint32_t e = 0; e < scene.elements.size(); ++e) {
        if (scene.elements[e].type != "richtext" || pages_checked.count(e)) continue;
        auto app = testing::AppHarness::shipped();
        app->runtime().start();
        SceneGraph& graph = app->runtime().graph();
        for (std::uint32_t a = e; a != ElementHandle::none; a = graph.at({a}).parent)
            graph.set_flag({a}, true);
        check_screen(*app, "its own (" + scene.elements[e].id + " shown)");
    }

    // Every page of the guide was painted, at each scale at least once (the
    // same width in pixels at two window widths is painted once).
    int pages = 0;
    for (std::uint32_t e = 0; e < scene.elements.size(); ++e) {
        if (scene.elements[e].type != "richtext") continue;
        ++pages;
        EXPECT_GE(pages_checked[e], 3) << scene.elements[e].path;
    }
    EXPECT_GE(pages, 58);
    EXPECT_GT(blocks, 1000);
    std::string listed;
    for (std::size_t i = 0; i < faults.size() && i < 25; ++i) listed += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << blocks
                                << " texts ink outside their box:" << listed;
}

} // namespace
} // namespace cradle
