// Every screen of the app at the window sizes people use it in: the smallest
// window the app allows, a small phone held upright and on its side, and a
// wide desktop window. Laid out with the real fonts, as the window does.
// Nothing is cut off by its parent, overlaps a sibling or sits under the
// banner's strip; the banner is inside the window; and on a wide window what
// is read stays in one centred column of comfortable width.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <sstream>

#include "app/app_components.h"
#include "app/tour.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/layout.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

constexpr float slack = 0.5f; // rounding, in units
// The widest a reading column may be: about 75 characters of body text.
constexpr float column_limit = 680;

struct Size {
    int w, h;
};
// The window's minimum, a small phone upright and on its side, a desktop.
constexpr Size sizes[] = {{320, 360}, {360, 360}, {360, 720}, {720, 360}, {1280, 900}};

std::string size_name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

bool inside_scroll(const SceneDescription& scene, std::size_t e) {
    for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].type == "scroll") return true;
    }
    return false;
}

bool apart(const Rect& a, const Rect& b) {
    return a.right() <= b.x + slack || b.right() <= a.x + slack || a.bottom() <= b.y + slack ||
           b.bottom() <= a.y + slack;
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return s.str();
}

// Where a label's lines break inside a word of its text: each line's runs
// joined, found in the text in turn, and the character after each line
// that is not the last must be a space. Labels are one look, so a line's
// runs share their top.
std::vector<std::string> words_broken(const std::string& text, const TextBlock& block) {
    std::vector<std::pair<float, std::string>> lines;
    for (const PlacedRun& run : block.runs) {
        if (lines.empty() || std::abs(lines.back().first - run.y) > 0.01f)
            lines.push_back({run.y, ""});
        lines.back().second += run.text;
    }
    std::vector<std::string> broken;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string line = lines[i].second;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        const std::size_t found = text.find(line, at);
        if (found == std::string::npos) return {"a line that is not in the text: " + line};
        at = found + line.size();
        if (at < text.size() && text[at] != ' ') broken.push_back(line + "/" + text.substr(at));
    }
    return broken;
}

// Everything wrong with one laid-out screen, one line a problem.
// A label's words are checked whole unless `words_whole` is false.
std::vector<std::string> problems(Runtime& runtime, const Layout& layout, Size size,
                                  bool words_whole = true) {
    const SceneDescription& scene = runtime.description();
    const float width = static_cast<float>(size.w), height = static_cast<float>(size.h);
    const float strip = banner_strip(runtime.ads());
    const float floor = height - strip;
    // The centred band a reading column may take.
    const float band = std::min(width, column_limit);
    const float band_left = (width - band) / 2, band_right = band_left + band;
    std::vector<std::string> out;
    auto fail = [&](const std::string& id, const std::string& what, const Rect& r) {
        out.push_back(id + " " + what + " " + describe(r));
    };

    for (const BannerRequest& banner : runtime.ads().banners()) {
        const Rect b = banner_rect(layout, banner);
        if (b.x < -slack || b.right() > width + slack || b.y < -slack ||
            b.bottom() > height + slack)
            fail("the banner", "is not inside the window", b);
    }
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        const Layout::Placed& p = layout.at(e);
        if (!p.visible) continue;
        const ElementDescription& d = scene.elements[e];
        // A layer that covers the window, banner strip included, is meant to
        // lie over the strip and beyond its parent's box.
        const bool scrolled = inside_scroll(scene, e) || d.style.covers_window;
        if (p.rect.x < -slack || p.rect.right() > width + slack)
            fail(d.id, "runs out of the window", p.rect);
        if (!scrolled && p.rect.bottom() > floor + slack) fail(d.id, "is under the banner", p.rect);
        if (d.parent != ElementDescription::no_parent) {
            const Rect parent = layout.at(static_cast<std::uint32_t>(d.parent)).rect;
            if (p.rect.x < parent.x - slack || p.rect.right() > parent.right() + slack)
                fail(d.id, "is cut off at the side by " + scene.elements[d.parent].id, p.rect);
            if (!scrolled &&
                (p.rect.y < parent.y - slack || p.rect.bottom() > parent.bottom() + slack))
                fail(d.id, "is cut off at the top or bottom by " + scene.elements[d.parent].id,
                     p.rect);
        }
        if (p.text != nullptr) {
            if (p.text->width > p.content.w + slack)
                fail(d.id, "has text wider than its box", p.rect);
            if ((d.type != "richtext" || !scrolled) && p.text->height > p.content.h + slack)
                fail(d.id, "has text taller than its box", p.rect);
        }
        // No label on any screen at any of these sizes has a word wider than
        // its line, so none may be broken inside a word.
        if (words_whole && p.text != nullptr && (d.type == "text" || d.type == "button")) {
            // The words shown: a component's, where it changed them.
            const std::string* live = runtime.graph().changed_text({e});
            for (const std::string& b : words_broken(live ? *live : d.text, *p.text))
                fail(d.id, "breaks a word: " + b, p.rect);
        }
        if (d.type == "text" || d.type == "richtext") {
            if (p.rect.w > column_limit + slack)
                fail(d.id, "is wider than a reading column", p.rect);
            if (p.rect.x < band_left - slack || p.rect.right() > band_right + slack)
                fail(d.id, "is outside the centred column", p.rect);
        }
        // Children of a stack or grid each have their own place.
        if (d.style.arrange == Arrange::overlay && d.type != "scroll") continue;
        std::vector<std::uint32_t> kids;
        for (std::size_t c : d.children) {
            if (layout.at(static_cast<std::uint32_t>(c)).visible)
                kids.push_back(static_cast<std::uint32_t>(c));
        }
        for (std::size_t i = 0; i < kids.size(); ++i) {
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                if (!apart(layout.at(kids[i]).rect, layout.at(kids[j]).rect))
                    fail(scene.elements[kids[i]].id, "overlaps " + scene.elements[kids[j]].id,
                         layout.at(kids[i]).rect);
            }
        }
    }
    return out;
}

class WindowSize : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The shipped app after a tour stop's script.
    static std::unique_ptr<testing::AppHarness> at(const TourStop& stop) {
        return testing::AppHarness::shipped_at(stop);
    }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(WindowSize, EveryScreenFitsAtEverySize) {
    std::map<std::string, int> failed_screens; // by size
    int screens = 0;
    for (const TourStop& stop : tour_stops()) {
        // The interstitial covers everything by design.
        if (stop.name == "interstitial") continue;
        ++screens;
        auto app = at(stop);
        ASSERT_GT(banner_strip(app->runtime().ads()), 0) << stop.name << " shows no banner";
        for (const Size size : sizes) {
            Layout layout(app->runtime().description(), fonts);
            layout.update(app->runtime().graph(), static_cast<float>(size.w),
                          static_cast<float>(size.h), banner_strip(app->runtime().ads()));
            const std::vector<std::string> found = problems(app->runtime(), layout, size);
            if (found.empty()) continue;
            ++failed_screens[size_name(size)];
            std::string list;
            for (std::size_t i = 0; i < found.size() && i < 6; ++i) list += "\n  " + found[i];
            ADD_FAILURE() << stop.name << " at " << size_name(size) << ": " << found.size()
                          << " problems" << list;
        }
    }
    // home, 13 topics, 39 weeks, 6 toggle panels, the help screen with calls and
    // without, its numbers' entry and its first aid, a search, the week card's
    // date entry, a date it refused and Forget's question, the text size and
    // theme, the quit question
    EXPECT_EQ(screens, 69);
    for (const auto& [size, count] : failed_screens)
        ADD_FAILURE() << count << " of " << screens << " screens fail at " << size;
}

// The heights of the shown scroll views that are not inside another: what
// the reader has to read in on this screen.
std::vector<std::pair<std::string, float>> reading_areas(const SceneDescription& scene,
                                                         const Layout& layout) {
    std::vector<std::pair<std::string, float>> out;
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        const ElementDescription& d = scene.elements[e];
        if (!layout.at(e).visible || d.type != "scroll" || inside_scroll(scene, e)) continue;
        out.push_back({d.id, layout.at(e).rect.h});
    }
    return out;
}

// At every text size the reader can choose, every screen keeps a third of
// the window to read in, and fits as it does at 100%: where the window is
// too small for the size chosen, the text is drawn at the size it has room
// for. A window a phone has, upright, has room for every size.
TEST_F(WindowSize, EveryScreenHasRoomAtEveryTextSize) {
    constexpr Size small_sizes[] = {{320, 360}, {320, 480}, {360, 480}, {320, 560}, {360, 600},
                                    {360, 640}, {720, 360}, {800, 420}, {412, 915}};
    constexpr int percents[] = {125, 150, 175, 200};
    std::map<std::string, int> failed; // by size and text size
    for (const TourStop& stop : tour_stops()) {
        if (stop.name == "interstitial") continue;
        auto app = at(stop);
        Runtime& runtime = app->runtime();
        for (const Size size : small_sizes) {
            for (const int percent : percents) {
                runtime.reading().set_text_size(percent);
                runtime.set_screen(static_cast<float>(size.w), static_cast<float>(size.h));
                const int shown = runtime.reading().shown_text_size();
                Layout layout(runtime.description(), fonts);
                layout.set_text_scale(static_cast<float>(shown) / 100);
                const float strip = banner_strip(runtime.ads());
                layout.update(runtime.graph(), static_cast<float>(size.w),
                              static_cast<float>(size.h), strip);
                // Tiles two to a row break their longest words at large text
                // on any phone, whatever its room; what is checked here is
                // the room.
                std::vector<std::string> found = problems(runtime, layout, size, false);
                const float least = (static_cast<float>(size.h) - strip) / 3;
                for (const auto& [id, h] : reading_areas(runtime.description(), layout)) {
                    if (h < least)
                        found.push_back(id + " leaves " + std::to_string(h) +
                                        " units to read in, less than a third of the window");
                }
                if (found.empty()) continue;
                const std::string where = size_name(size) + " at " + std::to_string(percent) +
                                          "% (drawn at " + std::to_string(shown) + "%)";
                ++failed[where];
                std::string list;
                for (std::size_t i = 0; i < found.size() && i < 4; ++i) list += "\n  " + found[i];
                ADD_FAILURE() << stop.name << " at " << where << ": " << list;
            }
        }
    }
    for (const auto& [where, count] : failed)
        ADD_FAILURE() << count << " screens fail at " << where;
    // Phones held upright have room for what the reader chose.
    for (const Size phone : {Size{360, 720}, Size{412, 915}, Size{390, 844}}) {
        auto app = testing::AppHarness::shipped();
        app->runtime().reading().set_text_size(200);
        app->runtime().set_screen(static_cast<float>(phone.w), static_cast<float>(phone.h));
        EXPECT_EQ(app->runtime().reading().shown_text_size(), 200) << size_name(phone);
    }
}

// On a wide window the page is one centred column: its middle is the
// window's, and its lines are no longer than the column.
TEST_F(WindowSize, PagesAreACentredColumnOnAWideWindow) {
    struct Case {
        const char* stop;
        const char* page;
    };
    const Case cases[] = {{"topic-antenatal-care", "Guide_ParentalCare"},
                          {"week-20", "Week20_Text"},
                          {"side-menu-two", "SideMenuPanelTwo_Text"},
                          {"home", "TopicGrid"}};
    const std::vector<TourStop> stops = tour_stops();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        const auto stop = std::find_if(stops.begin(), stops.end(),
                                       [&](const TourStop& s) { return s.name == c.stop; });
        ASSERT_NE(stop, stops.end());
        auto app = at(*stop);
        Layout layout(app->runtime().description(), fonts);
        layout.update(app->runtime().graph(), 1280, 900, banner_strip(app->runtime().ads()));
        const Layout::Placed& p = layout.at(app->runtime().graph().find(c.page).index);
        ASSERT_TRUE(p.visible);
        EXPECT_GE(p.rect.w, 560) << "the column is too narrow to read comfortably";
        EXPECT_LE(p.rect.w, column_limit + slack);
        EXPECT_NEAR(p.rect.x + p.rect.w / 2, 640, slack) << "the column is not centred";
        if (p.text != nullptr) {
            EXPECT_LE(p.text->width, column_limit);
        }
    }
}

} // namespace
} // namespace cradle
