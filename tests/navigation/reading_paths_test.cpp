// The ways a reader moves through the shipped screens: from the week list to
// a week and on to its neighbours, from the end of a topic back home, and out
// of the side menu's sheets to where they were. Driven by taps on named
// controls; where a place on screen matters it comes from the layout with the
// real fonts, and what is visible from painted pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Lines = std::vector<std::string>;

constexpr float phone_w = 360, phone_h = 720;

std::string week_id(int week, const char* part) {
    char id[32];
    std::snprintf(id, sizeof id, "Week%02d_%s", week, part);
    return id;
}

std::string week_op(int week) { return "Weeks.Week" + std::to_string(week) + "Button"; }

std::uint32_t index_of(const SceneDescription& scene, const std::string& id) {
    for (std::size_t e = 0; e < scene.elements.size(); ++e) {
        if (scene.elements[e].id == id) return static_cast<std::uint32_t>(e);
    }
    ADD_FAILURE() << "no element " << id;
    return 0;
}

// A control's bindings as "Component.Operation", in order.
Lines bindings(const SceneDescription& scene, const std::string& id) {
    Lines out;
    for (const OperationBinding& b : scene.elements[index_of(scene, id)].taps)
        out.push_back(scene.components[b.component].id + "." + b.operation);
    return out;
}

class ReadingPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        TTF_Quit();
    }

    // The shipped app at rest on its home menu. No interstitial loads, so
    // the ways that ask for one leave the screen uncovered.
    void SetUp() override {
        app = AppHarness::shipped();
        app->runtime().ads().set_fill(false);
        app->start();
        app->frame();
    }

    const SceneDescription& scene() { return app->runtime().description(); }

    // Where everything is on a phone, as the app stands now.
    std::unique_ptr<View> layout() {
        fonts.set_scale(1);
        auto out = std::make_unique<View>(scene(), fonts);
        out->update(app->runtime().graph(), app->runtime().ads(), phone_w, phone_h);
        return out;
    }
    Rect rect(const View& l, const std::string& id) {
        const Layout::Placed& p = l.layout().at(index_of(scene(), id));
        EXPECT_TRUE(p.visible) << id << " is not laid out";
        return p.rect;
    }
    std::optional<std::string> hit(const View& l, float x, float y) {
        const auto e = l.hit(x, y);
        if (!e) return std::nullopt;
        return scene().elements[*e].id;
    }

    std::vector<int> shown_weeks() {
        std::vector<int> out;
        for (int k = 1; k <= 39; ++k) {
            if (app->active(week_id(k, "Page"))) out.push_back(k);
        }
        return out;
    }

    FontLibrary fonts{default_font_folder()};
    std::unique_ptr<AppHarness> app;
};

bool above(const Rect& a, const Rect& b) { return a.bottom() <= b.y + 0.5f; }
bool inside(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.right() <= outer.right() + 0.5f && inner.bottom() <= outer.bottom() + 0.5f;
}

TEST_F(ReadingPaths, TheWeekListOpensOnItsSelectorsAndTheGuideFollows) {
    app->tap("Topic_WeekByWeek");
    const auto l = layout();
    const Rect view = rect(*l, "Scroll_WeekByWeek");
    const Rect first = rect(*l, "Week01_Select");
    const Rect guide = rect(*l, "Guide_WeekByWeek");
    EXPECT_TRUE(above(first, guide)) << first.y << " vs the guide at " << guide.y;
    EXPECT_TRUE(above(rect(*l, "Week39_Select"), guide));
    // The first row is on the first screen, not scrolled to.
    EXPECT_TRUE(inside(view, first))
        << "week 1 at " << first.y << ", the view ends at " << view.bottom();
    EXPECT_TRUE(inside(view, rect(*l, "Week05_Select")));
    // A short heading leads in, above the grid.
    EXPECT_TRUE(above(rect(*l, "WeekGridHeading"), first));
}

TEST_F(ReadingPaths, WeeksFortyAndFortyOneKeepTheirOperationsAndPointToChildbirth) {
    const SceneDescription& s = scene();
    const std::size_t grid = s.elements[index_of(s, "Week01_Select")].parent;
    for (int week : {40, 41}) {
        SCOPED_TRACE(week);
        const std::string id = week_id(week, "Select");
        const ElementDescription& tile = s.elements[index_of(s, id)];
        EXPECT_EQ(bindings(s, id), Lines{week_op(week)});
        EXPECT_NE(tile.text.find("Childbirth"), std::string::npos) << tile.text;
        EXPECT_NE(tile.text.find(std::to_string(week)), std::string::npos) << tile.text;
        // Apart from the numbered grid, and not drawn like its tiles.
        EXPECT_NE(tile.parent, grid);
        EXPECT_FALSE(tile.style.fill == s.elements[index_of(s, "Week01_Select")].style.fill);
    }
    // Tapping one shows no page; the control beside them opens Childbirth.
    app->tap("Topic_WeekByWeek");
    app->frame();
    const Lines steps = app->tap("Week40_Select");
    EXPECT_EQ(testing::lines_starting(steps, "op "), Lines{"op Weeks.Week40Button"});
    EXPECT_EQ(shown_weeks(), std::vector<int>{});
    app->tap("PastDueOpen");
    EXPECT_TRUE(app->active("Content_ChildBirth"));
    EXPECT_TRUE(app->active("Title_ChildBirth"));
    EXPECT_FALSE(app->active("Content_WeekByWeek"));
}

// A tap on a week page's neighbour control is a tap on that week's selector:
// the same operation, the same steps, and that week's page is then shown.
TEST_F(ReadingPaths, EveryWeekPageStepsToItsNeighboursAtItsTopAndEnd) {
    app->tap("Topic_WeekByWeek");
    app->frame();
    int checked = 0;
    for (int week = 1; week <= 39; ++week) {
        struct Way {
            const char* part;
            int to;
        };
        std::vector<Way> ways;
        if (week > 1) ways.insert(ways.end(), {{"Prev", week - 1}, {"PrevEnd", week - 1}});
        if (week < 39) ways.insert(ways.end(), {{"Next", week + 1}, {"NextEnd", week + 1}});
        for (const Way& way : ways) {
            const std::string control = week_id(week, way.part);
            SCOPED_TRACE(control);
            app->tap(week_id(week, "Select"));
            app->frame();
            ASSERT_TRUE(app->active(control));
            const Lines by_neighbour = app->tap(control);
            EXPECT_EQ(shown_weeks(), std::vector<int>{way.to});
            EXPECT_TRUE(app->active("Categories"));
            app->tap(week_id(week, "Select"));
            app->frame();
            const Lines by_selector = app->tap(week_id(way.to, "Select"));
            EXPECT_EQ(testing::lines_starting(by_neighbour, "op "), Lines{"op " + week_op(way.to)});
            EXPECT_EQ(by_neighbour, by_selector);
            ++checked;
        }
        // Week 1 has nothing before it; week 39's next leads out of the pages.
        if (week == 1) {
            EXPECT_TRUE(app->runtime().graph().find("Week01_Prev").is_none());
            EXPECT_TRUE(app->runtime().graph().find("Week01_PrevEnd").is_none());
        }
    }
    EXPECT_EQ(checked, 38 * 4);
}

TEST_F(ReadingPaths, TheNeighbourControlsSitAtThePageTopAndAfterItsText) {
    app->tap("Topic_WeekByWeek");
    for (int week : {1, 2, 20, 38, 39}) {
        SCOPED_TRACE(week);
        app->tap(week_id(week, "Select"));
        const auto l = layout();
        const Rect view = rect(*l, week_id(week, "Scroll"));
        const Rect text = rect(*l, week_id(week, "Text"));
        const Rect back = rect(*l, week_id(week, "Back"));
        std::vector<std::string> top = {week_id(week, "Next")};
        std::vector<std::string> end = {week_id(week, "NextEnd")};
        if (week > 1) {
            top.push_back(week_id(week, "Prev"));
            end.push_back(week_id(week, "PrevEnd"));
        }
        for (const std::string& id : top) {
            const Rect r = rect(*l, id);
            EXPECT_TRUE(above(r, view)) << id << " is not above the page";
            EXPECT_FLOAT_EQ(r.y, back.y) << id << " is not beside All weeks";
        }
        for (const std::string& id : end) {
            const Rect r = rect(*l, id);
            EXPECT_TRUE(above(text, r)) << id << " is not after the text";
            EXPECT_GE(r.x, view.x);
            EXPECT_LE(r.right(), view.right());
        }
    }
}

TEST_F(ReadingPaths, WeekThirtyNineLeadsOnToChildbirthWhereWeeksFortyAndFortyOneAre) {
    // Whether or not a frame has looked up the open page since it opened.
    for (const bool frame_between : {true, false}) {
        for (const char* control : {"Week39_Next", "Week39_NextEnd"}) {
            SCOPED_TRACE(std::string(control) + (frame_between ? " after a frame" : ""));
            SetUp();
            app->tap("Topic_WeekByWeek");
            app->frame();
            app->tap("Week39_Select");
            if (frame_between) app->frame();
            const Lines steps = app->tap(control);
            EXPECT_EQ(testing::lines_starting(steps, "op "),
                      (Lines{"op Weeks.Week40Button", "op Main.ChildBirth_Button"}));
            EXPECT_EQ(shown_weeks(), std::vector<int>{});
            EXPECT_TRUE(app->active("Content_ChildBirth"));
            EXPECT_TRUE(app->active("Title_ChildBirth"));
            EXPECT_FALSE(app->active("Title_WeekByWeek"));
        }
    }
    const SceneDescription& s = scene();
    const std::string onward = s.elements[index_of(s, "Week39_Onward")].text;
    EXPECT_NE(onward.find("Childbirth"), std::string::npos);
    EXPECT_NE(onward.find("Your due date and going past it"), std::string::npos);
}

TEST_F(ReadingPaths, EveryTopicPageEndsWithTheWayHome) {
    const char* topics[] = {"ParentalCare",    "ChildBirth",        "BirthControl", "NewBorn",
                            "BabyDevelopment", "ChildHealth",       "Infertility",  "Exercises",
                            "PregnancyDiet",   "PregnancyPlanning", "TenTips",      "Symptoms"};
    const SceneDescription& s = scene();
    for (const char* topic : topics) {
        SCOPED_TRACE(topic);
        // The last control in the topic's scroll view, after its page.
        const ElementDescription& view = s.elements[index_of(s, std::string("Scroll_") + topic)];
        const std::uint32_t guide = index_of(s, std::string("Guide_") + topic);
        std::optional<std::size_t> last;
        for (std::size_t c : view.children) {
            if (s.elements[c].type == "button") last = c;
        }
        ASSERT_TRUE(last.has_value()) << "no control in the page's scroll view";
        ASSERT_GT(*last, guide) << "the control comes before the page";
        const std::string control = s.elements[*last].id;
        EXPECT_EQ(bindings(s, control), Lines{"Main.BackToHome_Button"});

        app->tap(std::string("Topic_") + topic);
        const auto l = layout();
        EXPECT_TRUE(above(rect(*l, s.elements[guide].id), rect(*l, control)));
        app->tap(control);
        EXPECT_TRUE(app->active("HomeMenu"));
        EXPECT_FALSE(app->active("Categories"));
    }
    // The week list keeps its own way back, under its scroll view.
    EXPECT_EQ(bindings(s, "WeekByWeekBack"), Lines{"Main.WeekByWeekBack_Buttn"});
}

struct Sheet {
    const char* name;
    std::vector<const char*> open; // taps from a screen with "Menu" in the corner
    const char* panel;
    const char* close;     // at the top
    const char* close_end; // after the sheet's page
    const char* bar;       // the header's filled part
    const char* title;     // and the title in it
    const char* title_text;
    const char* corner; // the side menu's control shown above the sheet
};

const Sheet sheets[] = {
    {"about",
     {"SideMenuButtonTwo", "SideMenuButtonOne"},
     "SideMenuPanelOne",
     "SideAboutClose",
     "SideMenuCloseOne",
     "SideAboutBar",
     "SideAboutTitle",
     "About Cradle",
     "SideMenuButtonTwo"},
    {"sources",
     {"SideMenuButtonTwo"},
     "SideMenuPanelTwo",
     "SideSourcesClose",
     "SideMenuCloseTwo",
     "SideSourcesBar",
     "SideSourcesTitle",
     "Sources and privacy",
     "SideMenuButtonOne"},
};

TEST_F(ReadingPaths, EachSheetClosesFromItsTopAndLeavesTheReaderWhereTheyWere) {
    struct Place {
        const char* name;
        const char* topic; // nullptr for the home menu
        const char* shown; // what must be on screen before and after
    };
    const Place places[] = {
        {"home", nullptr, "HomeMenu"},
        {"a topic", "Topic_Exercises", "Content_Exercises"},
        {"the week list", "Topic_WeekByWeek", "Content_WeekByWeek"},
    };
    for (const Sheet& sheet : sheets) {
        EXPECT_EQ(bindings(scene(), sheet.close), Lines{"Weeks.BackButton"});
        EXPECT_EQ(bindings(scene(), sheet.close_end), Lines{"Weeks.BackButton"});
        for (const Place& place : places) {
            for (const char* close : {sheet.close, sheet.close_end}) {
                SCOPED_TRACE(std::string(sheet.name) + " from " + place.name + " by " + close);
                SetUp();
                if (place.topic) app->tap(place.topic);
                // The side menu starts with "Menu" in the corner, and a topic
                // leaves it so.
                for (const char* control : sheet.open) app->tap(control);
                ASSERT_TRUE(app->active(sheet.panel));
                const auto l = layout();
                // The close control is at the top, in the header, at the left.
                const Rect c = rect(*l, close);
                if (close == sheet.close) {
                    EXPECT_LE(c.bottom(), 64.5f);
                    EXPECT_LT(c.x, phone_w / 3);
                    EXPECT_EQ(hit(*l, c.x + c.w / 2, c.y + c.h / 2), std::string(close));
                }
                app->tap(close);
                EXPECT_FALSE(app->active("SideMenuPanelOne"));
                EXPECT_FALSE(app->active("SideMenuPanelTwo"));
                EXPECT_TRUE(app->active(place.shown));
                EXPECT_EQ(app->active("HomeMenu"), place.topic == nullptr);
            }
        }
    }
}

TEST_F(ReadingPaths, ClosingASheetOverAWeekPageClosesThePageAsTheResetDoes) {
    app->tap("Topic_WeekByWeek");
    app->tap("Week12_Select");
    app->tap("SideMenuButtonTwo");
    app->tap("SideSourcesClose");
    EXPECT_EQ(shown_weeks(), std::vector<int>{});
    EXPECT_TRUE(app->active("Content_WeekByWeek"));
    EXPECT_FALSE(app->active("SideMenuPanelTwo"));
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The screen as painted, at one pixel a unit.
Surface screenshot(Runtime& runtime, FontLibrary& fonts, const std::string& file) {
    std::string error;
    EXPECT_TRUE(write_screenshot(runtime, fonts, Viewport{}, file, error)) << error;
    SDL_Surface* raw = IMG_Load(file.c_str());
    EXPECT_NE(raw, nullptr) << IMG_GetError();
    if (raw == nullptr) return Surface(nullptr, SDL_FreeSurface);
    Surface rgba(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return rgba;
}

// How many pixels of `r` differ between two pictures of the same size.
int differing_pixels(const SDL_Surface& a, const SDL_Surface& b, const Rect& r) {
    int out = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
            const auto* pa = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch + x * 4;
            const auto* pb = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch + x * 4;
            out += pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2];
        }
    }
    return out;
}

// Open over two topics with different titles, a sheet's header paints the
// same pixels: neither title shows through. Without the sheet the same
// place differs, so the check can tell.
TEST_F(ReadingPaths, TheSheetHeaderCoversTheTopicTitleAndLeavesTheCornerControlInReach) {
    const std::string dir = testing::make_temp_folder("reading-paths");
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        Surface pictures[2] = {{nullptr, SDL_FreeSurface}, {nullptr, SDL_FreeSurface}};
        Surface bare[2] = {{nullptr, SDL_FreeSurface}, {nullptr, SDL_FreeSurface}};
        Rect titles[2], bar;
        const char* topics[2][2] = {{"Topic_Exercises", "Title_Exercises"},
                                    {"Topic_Symptoms", "Title_Symptoms"}};
        for (int i = 0; i < 2; ++i) {
            SetUp();
            app->tap(topics[i][0]);
            app->frame();
            titles[i] = rect(*layout(), topics[i][1]);
            bare[i] = screenshot(app->runtime(), fonts, dir + "/bare.png");
            for (const char* control : sheet.open) app->tap(control);
            app->frame();
            const auto l = layout();
            bar = rect(*l, sheet.bar);
            // Under the header's filled part, the title and the way home.
            EXPECT_TRUE(inside(bar, titles[i])) << topics[i][1];
            const Rect home = rect(*l, "HomeButton");
            EXPECT_NE(hit(*l, home.x + home.w / 2, home.y + home.h / 2), "HomeButton");
            // In the header's corner, the side menu's control, drawn over the sheet.
            const Rect corner = rect(*l, sheet.corner);
            EXPECT_EQ(hit(*l, corner.x + corner.w / 2, corner.y + corner.h / 2),
                      std::string(sheet.corner));
            pictures[i] = screenshot(app->runtime(), fonts, dir + "/sheet.png");
        }
        ASSERT_TRUE(pictures[0] && pictures[1] && bare[0] && bare[1]);
        Rect both = titles[0];
        both.x = std::min(titles[0].x, titles[1].x);
        both.w = std::max(titles[0].right(), titles[1].right()) - both.x;
        EXPECT_GT(differing_pixels(*bare[0], *bare[1], both), 50);
        EXPECT_EQ(differing_pixels(*pictures[0], *pictures[1], bar), 0);
        // The header has a title of its own.
        EXPECT_EQ(scene().elements[index_of(scene(), sheet.title)].text, sheet.title_text);
        EXPECT_EQ(scene().elements[index_of(scene(), sheet.title)].parent,
                  index_of(scene(), sheet.bar));
    }
}

} // namespace
} // namespace cradle
