// Every screen of the app at three phone sizes, at the smallest and the
// largest text size the reader can choose and in the light and the dark
// theme: nothing overlaps, nothing is cut off, nothing sits under the
// banner; every control is big enough to touch and every text can be read
// against what is behind it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "app/tour.h"
#include "runtime/headless/script.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/layout.h"
#include "tests/support/app_harness.h"
#include "tests/support/contrast.h"
#include "tests/support/search_screens.h"

namespace cradle {
namespace {

constexpr float slack = 0.5f; // rounding, in units

// The home menu with the week card in each state it can show, from 15
// January 2027: the date entry, with Remember on; then a due date tomorrow
// (39+6), today, a month gone, ten months ahead (before week 1), and a
// birthday a year ago.
std::vector<TourStop> week_card_stops() {
    const std::string open = "ads fill no\nframe\ntap WeekAdd\n";
    std::string months_ahead;
    for (int i = 0; i < 10; ++i) months_ahead += "tap WeekMonthLater\n";
    return {
        {"week-card-entry", open + "frame\n"},
        {"week-card-entry-remembering", open + "tap WeekKindPeriod\ntap WeekRemember\nframe\n"},
        {"week-card-weeks", open + "tap WeekDayLater\ntap WeekEntryDone\nframe\n"},
        {"week-card-due-today", open + "tap WeekEntryDone\nframe\n"},
        {"week-card-probably-born", open + "tap WeekMonthEarlier\ntap WeekEntryDone\nframe\n"},
        {"week-card-before-week-1", open + months_ahead + "tap WeekEntryDone\nframe\n"},
        {"week-card-baby",
         open + "tap WeekKindBirthday\ntap WeekYearEarlier\ntap WeekEntryDone\nframe\n"},
    };
}

// Every stop of the tour, then the week card's.
std::vector<TourStop> every_screen() {
    std::vector<TourStop> stops = tour_stops();
    for (TourStop& stop : week_card_stops()) stops.push_back(std::move(stop));
    return stops;
}

// The reader's settings a run of the checks is made at.
struct Reading {
    int percent;
    bool dark;
};

std::string reading_name(const ::testing::TestParamInfo<Reading>& info) {
    return "text" + std::to_string(info.param.percent) + (info.param.dark ? "_dark" : "_light");
}

class ScreenFit : public ::testing::TestWithParam<Reading> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The shipped app after a tour stop's script.
    // The week card counts from a fixed day, so that its words are the same
    // whenever the test runs.
    std::unique_ptr<testing::AppHarness> at(const TourStop& stop) {
        auto app = testing::AppHarness::shipped();
        app->runtime().set_today({2027, 1, 15});
        Script script;
        LoadErrors errors;
        EXPECT_TRUE(parse_script(stop.script, stop.name, script, errors));
        for (const LoadError& e : errors) ADD_FAILURE() << e.format();
        app->runtime().start();
        run_script(script, app->runtime());
        return app;
    }

    // A screen: the shipped app after a tour stop's script, or on the search
    // layer with a query typed.
    struct Screen {
        std::string name;
        std::function<std::unique_ptr<testing::AppHarness>()> open;
    };
    std::vector<Screen> screens() {
        std::vector<Screen> all;
        for (const TourStop& stop : every_screen())
            all.push_back({stop.name, [this, stop] { return at(stop); }});
        for (const testing::SearchScreen& s : testing::search_screens())
            all.push_back({s.name, [s] { return testing::shipped_searching(s); }});
        return all;
    }

    // Every screen of the tour but the interstitial (the ad covers everything
    // by design), laid out at each phone size and handed to `check` with the
    // height of the banner's strip.
    template <class Check>
    void each_screen_at_phone_sizes(Check check) {
        const struct { int w, h; } sizes[] = {{320, 568}, {360, 720}, {412, 915}};
        for (const Screen& stop : screens()) {
            if (stop.name == "interstitial") continue;
            auto app = stop.open();
            for (const auto& size : sizes) {
                SCOPED_TRACE(stop.name + " at " + std::to_string(size.w) + "x" +
                             std::to_string(size.h));
                Layout layout = laid_out_for_reading(app->runtime().description());
                const float strip = banner_strip(app->runtime().ads());
                layout.update(app->runtime().graph(), static_cast<float>(size.w),
                              static_cast<float>(size.h), strip);
                check(app->runtime().description(), layout, static_cast<float>(size.h), strip);
            }
        }
    }

    // A layout whose text is at the run's size; laid out by update().
    Layout laid_out_for_reading(const SceneDescription& scene) {
        Layout layout(scene, fonts);
        layout.set_text_scale(static_cast<float>(GetParam().percent) / 100);
        return layout;
    }
    Palette palette(const SceneDescription& scene) const { return Palette(scene, GetParam().dark); }
    // The lowest ratio a check met, kept as a property of the test.
    void record_lowest(const char* name, double lowest) {
        RecordProperty(name, std::to_string(lowest));
    }

    FontLibrary fonts{default_font_folder()};
};

using testing::contrast;

// What a text is read against: its own fill (a button's) or the nearest
// filled ancestor's, over the page, in the palette's colours.
Color background_of(const SceneDescription& scene, std::size_t e, const Palette& palette) {
    for (std::size_t a = e; a != ElementDescription::no_parent; a = scene.elements[a].parent) {
        if (scene.elements[a].style.fill && scene.elements[a].style.fill->a == 255)
            return palette.pick(*scene.elements[a].style.fill);
    }
    return palette.page();
}

bool inside_scroll(const SceneDescription& scene, std::size_t e) {
    for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].type == "scroll") return true;
    }
    return false;
}

TEST_P(ScreenFit, NothingOverlapsIsCutOffOrSitsUnderTheBanner) {
    each_screen_at_phone_sizes(
        [&](const SceneDescription& scene, const Layout& layout, float height, float strip) {
            ASSERT_GT(strip, 0);
            const float floor = height - strip;
            for (std::uint32_t e = 0; e < layout.size(); ++e) {
                const Layout::Placed& p = layout.at(e);
                if (!p.visible) continue;
                const ElementDescription& d = scene.elements[e];
                const std::string& id = d.id;
                // Scrolled content may run past its view, but not sideways.
                const bool scrolled = inside_scroll(scene, e);
                // What covers the window is meant to lie over the banner too.
                const bool covering = d.style.covers_window;
                if (!scrolled && !covering) {
                    EXPECT_LE(p.rect.bottom(), floor + slack) << id << " is under the banner";
                }
                if (d.parent != ElementDescription::no_parent && !covering) {
                    const Rect parent = layout.at(static_cast<std::uint32_t>(d.parent)).rect;
                    EXPECT_GE(p.rect.x, parent.x - slack) << id << " is cut off on the left";
                    EXPECT_LE(p.rect.right(), parent.right() + slack)
                        << id << " is cut off on the right";
                    if (!scrolled) {
                        EXPECT_GE(p.rect.y, parent.y - slack) << id << " is cut off at the top";
                        EXPECT_LE(p.rect.bottom(), parent.bottom() + slack)
                            << id << " is cut off at the bottom";
                    }
                }
                if (p.text != nullptr) {
                    EXPECT_LE(p.text->width, p.content.w + slack)
                        << id << "'s text is wider than its box";
                    if (d.type != "richtext" || !scrolled) {
                        EXPECT_LE(p.text->height, p.content.h + slack)
                            << id << "'s text is taller than its box";
                    }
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
                        const Rect a = layout.at(kids[i]).rect, b = layout.at(kids[j]).rect;
                        const bool apart = a.right() <= b.x + slack || b.right() <= a.x + slack ||
                                           a.bottom() <= b.y + slack || b.bottom() <= a.y + slack;
                        EXPECT_TRUE(apart) << scene.elements[kids[i]].id << " overlaps "
                                           << scene.elements[kids[j]].id;
                    }
                }
            }
        });
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A top bar's title is read across the bar where its controls leave it too
// little room beside them: every word of it, measured alone in the real font
// at the reader's size, fits the title's box, and the lines drawn hold the
// title's words whole.
TEST_P(ScreenFit, TheBarsTitlesBreakOnlyBetweenWords) {
    const std::set<std::string> bars = {"CategoriesBar", "HelpHeader", "SideAboutBar",
                                        "SideSourcesBar"};
    const float scale = static_cast<float>(GetParam().percent) / 100;
    int titles = 0;
    each_screen_at_phone_sizes(
        [&](const SceneDescription& scene, const Layout& layout, float, float) {
            for (std::uint32_t e = 0; e < layout.size(); ++e) {
                const ElementDescription& d = scene.elements[e];
                const Layout::Placed& p = layout.at(e);
                if (!p.visible || d.type != "text" || d.parent == ElementDescription::no_parent ||
                    bars.count(scene.elements[d.parent].id) == 0)
                    continue;
                ++titles;
                const FontFace face{d.style.font_size * scale, d.style.weight, d.style.italic};
                for (const std::string& word : words_of(d.text)) {
                    EXPECT_LE(fonts.width(word, face), p.content.w + slack)
                        << d.id << ": '" << word << "' is wider than its box, " << p.content.w;
                }
                ASSERT_NE(p.text, nullptr) << d.id;
                std::vector<std::string> drawn;
                for (const PlacedRun& run : p.text->runs) {
                    for (const std::string& w : words_of(run.text)) drawn.push_back(w);
                }
                EXPECT_EQ(drawn, words_of(d.text)) << d.id;
            }
        });
    // Each bar's title on every screen that has a bar, at three sizes.
    EXPECT_GT(titles, 150);
}

bool descends_from(const SceneDescription& scene, std::size_t e, std::size_t ancestor) {
    for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (a == ancestor) return true;
    }
    return false;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

// What a person sees on one screen: texts, controls and pictures not hidden
// under something drawn above them. No two of those may overlap.
TEST_P(ScreenFit, NoTwoThingsOnAScreenOverlap) {
    each_screen_at_phone_sizes(
        [&](const SceneDescription& scene, const Layout& layout, float, float) {
            std::vector<std::uint32_t> seen;
            for (std::uint32_t e = 0; e < layout.size(); ++e) {
                const Layout::Placed& p = layout.at(e);
                const std::string& type = scene.elements[e].type;
                const bool leaf =
                    type == "text" || type == "button" || type == "richtext" || type == "image";
                // What covers the window lies under everything after it.
                if (!p.visible || !leaf || p.clip.w <= slack || p.clip.h <= slack ||
                    scene.elements[e].style.covers_window)
                    continue;
                bool in_button = false;
                for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
                     a = scene.elements[a].parent)
                    in_button = in_button || scene.elements[a].type == "button";
                if (in_button) continue;
                bool covered = false;
                for (std::uint32_t f = e + 1; f < layout.size() && !covered; ++f) {
                    const Layout::Placed& q = layout.at(f);
                    const auto& fill = scene.elements[f].style.fill;
                    covered = q.visible && fill && fill->a > 0 && !descends_from(scene, e, f) &&
                              !descends_from(scene, f, e) && contains(q.clip, p.clip);
                }
                if (!covered) seen.push_back(e);
            }
            for (std::size_t i = 0; i < seen.size(); ++i) {
                for (std::size_t j = i + 1; j < seen.size(); ++j) {
                    const Rect a = layout.at(seen[i]).clip, b = layout.at(seen[j]).clip;
                    const bool apart = a.right() <= b.x + slack || b.right() <= a.x + slack ||
                                       a.bottom() <= b.y + slack || b.bottom() <= a.y + slack;
                    EXPECT_TRUE(apart)
                        << scene.elements[seen[i]].id << " overlaps " << scene.elements[seen[j]].id;
                }
            }
        });
}

TEST_P(ScreenFit, EveryControlIsAtLeast48UnitsWhereverItShows) {
    int controls = 0;
    for (const Screen& stop : screens()) {
        auto app = stop.open();
        Layout layout = laid_out_for_reading(app->runtime().description());
        layout.update(app->runtime().graph(), 360, 720, banner_strip(app->runtime().ads()));
        for (std::uint32_t e = 0; e < layout.size(); ++e) {
            const Layout::Placed& p = layout.at(e);
            if (!p.visible || app->runtime().description().elements[e].type != "button") continue;
            ++controls;
            EXPECT_GE(p.rect.w, 48 - slack)
                << stop.name << ": " << app->runtime().graph().at({e}).id;
            EXPECT_GE(p.rect.h, 48 - slack)
                << stop.name << ": " << app->runtime().graph().at({e}).id;
        }
    }
    EXPECT_GT(controls, 100);
}

TEST_P(ScreenFit, EveryTextHasContrastOfAtLeast4Point5) {
    auto app = testing::AppHarness::shipped();
    const SceneDescription& scene = app->runtime().description();
    const Palette colors = palette(scene);
    int texts = 0;
    double lowest = 21;
    for (std::size_t e = 0; e < scene.elements.size(); ++e) {
        const ElementDescription& d = scene.elements[e];
        if (d.type != "text" && d.type != "button" && d.type != "richtext") continue;
        ++texts;
        const double ratio = contrast(colors.pick(d.style.color), background_of(scene, e, colors));
        lowest = std::min(lowest, ratio);
        EXPECT_GE(ratio, 4.5) << d.path << " has contrast " << ratio;
        // Chosen, its label takes its fill's colour on its own text colour.
        if (d.chosen_when == ElementDescription::no_parent) continue;
        const Color label = d.style.fill && d.style.fill->a == 255 ? colors.pick(*d.style.fill)
                                                                   : colors.chosen_label();
        const double chosen = contrast(label, colors.pick(d.style.color));
        lowest = std::min(lowest, chosen);
        EXPECT_GE(chosen, 4.5) << d.path << " has contrast " << chosen << " when chosen";
    }
    EXPECT_GT(texts, 100);
    record_lowest("lowest_text_contrast", lowest);
}

// `over` with its opacity, laid on `under`.
Color composite(Color over, Color under) {
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * over.a + b * (255 - over.a) + 127) / 255);
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

// Where a control is shows by its edge, or without one by its fill, against
// what is behind it: the nearest filled element above it, over the page.
TEST_P(ScreenFit, EveryControlsEdgeHasContrastOfAtLeast3AgainstWhatIsBehindIt) {
    // Weeks 40 and 41 keep their controls, but those show no page, so they
    // are drawn as words in a note rather than as something to press.
    const std::set<std::string> drawn_as_words = {"Week40_Select", "Week41_Select"};
    int controls = 0;
    double lowest = 21;
    for (const Screen& stop : screens()) {
        if (stop.name == "interstitial") continue;
        auto app = stop.open();
        const SceneDescription& scene = app->runtime().description();
        const Palette colors = palette(scene);
        Layout layout = laid_out_for_reading(scene);
        layout.update(app->runtime().graph(), 360, 720, banner_strip(app->runtime().ads()));
        for (std::uint32_t e = 0; e < layout.size(); ++e) {
            const ElementDescription& d = scene.elements[e];
            if (!layout.at(e).visible || d.type != "button") continue;
            if (drawn_as_words.count(d.id) != 0) continue;
            ++controls;
            const Color behind = d.parent == ElementDescription::no_parent
                                     ? colors.page()
                                     : background_of(scene, d.parent, colors);
            const Style& s = d.style;
            const std::optional<Color> edge = s.border && s.border_width > 0 ? s.border : s.fill;
            if (!edge) {
                ADD_FAILURE() << stop.name << ": " << d.path << " has neither edge nor fill";
                continue;
            }
            const double ratio = contrast(composite(colors.pick(*edge), behind), behind);
            lowest = std::min(lowest, ratio);
            EXPECT_GE(ratio, 3.0) << stop.name << ": " << d.path << "'s edge has contrast "
                                  << ratio;
        }
    }
    EXPECT_GT(controls, 100);
    record_lowest("lowest_edge_contrast", lowest);
}

INSTANTIATE_TEST_SUITE_P(Reading, ScreenFit,
                         ::testing::Values(Reading{100, false}, Reading{100, true},
                                           Reading{200, false}, Reading{200, true}),
                         reading_name);

TEST(Contrast, MatchesKnownRatios) {
    EXPECT_NEAR(contrast({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 0.01);
    EXPECT_NEAR(contrast({0x77, 0x77, 0x77, 255}, {255, 255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(contrast({10, 20, 30, 255}, {10, 20, 30, 255}), 1.0, 1e-9);
}

} // namespace
} // namespace cradle
