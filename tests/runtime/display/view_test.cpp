// The view of small scenes: when it lays them out again, and the frame as it
// describes it before anything draws it. The scenes are laid out with a
// measurer whose every character is 8 units wide, pictures whose sizes the
// test gives, and an ad network the test steers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <variant>

#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/draw_view.h"
#include "tests/support/even_measurer.h"

namespace cradle {
namespace {

using testing::EvenMeasurer;

class GivenPictures final : public PictureSizes {
public:
    // The loader hands over the file's path in the screens folder.
    bool size_of(const std::string& file, int& w, int& h) override {
        for (const auto& [name, size] : sizes) {
            if (!file.ends_with(name)) continue;
            w = size.first;
            h = size.second;
            return true;
        }
        return false;
    }
    std::map<std::string, std::pair<int, int>> sizes;
};

// Shows what the test says it shows: one bottom banner, or an interstitial,
// drawn by the app or (a device's own SDK) not.
class SteeredAds final : public UnsteeredAdNetwork {
public:
    void initialize(std::string_view, std::string_view) override {}
    void show_banner(const BannerRequest&) override {}
    void request_interstitial() override {}
    bool is_interstitial_ready() override { return false; }
    void show_interstitial() override {}
    bool covering() const override { return cover; }
    const std::vector<BannerRequest>& banners() const override { return shown; }
    bool paints_its_ads() const override { return paints; }

    std::vector<BannerRequest> shown;
    bool cover = false;
    bool paints = true;
};

const char* const icon = "icons/week-by-week.png";

struct Drawn {
    std::unique_ptr<testing::AppHarness> app;
    EvenMeasurer measurer;
    GivenPictures pictures;
    SteeredAds ads;
    std::unique_ptr<View> view;
    DisplayList list;

    std::uint32_t index(const char* id) const { return app->runtime().graph().find(id).index; }
    const Layout::Placed& at(const char* id) const { return view->layout().at(index(id)); }
    void draw(const PaintState& state = {}, float scale = 1) {
        view->update(app->runtime().graph(), ads, 360, 720);
        testing::draw_view(*view, ads, state, scale, pictures, list);
    }
    // Where in the list the first command of kind T that `match` accepts
    // is; -1 when there is none.
    template <typename T, typename Match>
    int find(Match match, int from = 0) const {
        for (int i = from; i < static_cast<int>(list.commands.size()); ++i)
            if (const T* c = std::get_if<T>(&list.commands[static_cast<std::size_t>(i)]))
                if (match(*c)) return i;
        return -1;
    }
    int text(std::string_view words, int from = 0) const {
        return find<TextRun>([&](const TextRun& r) { return r.text == words; }, from);
    }
    template <typename T>
    const T& command(int i) const {
        return std::get<T>(list.commands.at(static_cast<std::size_t>(i)));
    }
};

std::unique_ptr<Drawn> draw(const std::string& elements) {
    auto d = std::make_unique<Drawn>();
    d->app = testing::AppHarness::from_text("elements:\n" + elements);
    if (!d->app) return nullptr;
    d->view = std::make_unique<View>(d->app->runtime().description(), d->measurer);
    return d;
}

bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The banner goes over the scene but under the first element that covers
// the window; the focus ring and a covering interstitial go over all; a
// network that draws its own ads adds nothing.
TEST(DisplayList, AdsAreDrawnBetweenTheSceneAndWhatCoversTheWindow) {
    auto d = draw(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Words, type: text, text: "page"}
      - {id: Go, type: button, text: "go"}
  - {id: Dim, type: panel, covers_window: yes, fill: "#102030"}
  - {id: Above, type: text, text: "above"}
)");
    ASSERT_NE(d, nullptr);
    d->ads.shown = {BannerRequest{320, 50, AdAnchor::bottom_center, 0, "main"}};
    PaintState focus;
    focus.focused = d->index("Go");
    d->draw(focus);
    const Color dim{0x10, 0x20, 0x30, 0xff};
    const int page = d->text("page");
    const int banner = d->find<TextRun>(
        [](const TextRun& r) { return r.text.find("banner 320 x 50") != std::string_view::npos; });
    const int cover = d->find<FillShape>([&](const FillShape& f) { return same(f.color, dim); });
    const int above = d->text("above");
    const int ring = d->find<StrokeShape>([](const StrokeShape&) { return true; }, above);
    ASSERT_TRUE(page >= 0 && banner >= 0 && cover >= 0 && above >= 0 && ring >= 0);
    EXPECT_LT(page, banner);
    EXPECT_LT(banner, cover);
    EXPECT_LT(cover, above);
    // The covering panel spans the window, the banner's strip too.
    const PixelRect all = d->command<FillShape>(cover).rect;
    EXPECT_EQ(all.w, 360);
    EXPECT_EQ(all.h, 720);

    d->ads.cover = true;
    d->draw(focus);
    const int title = d->text("Test ad");
    ASSERT_GE(title, 0);
    EXPECT_GT(title,
              d->find<StrokeShape>([](const StrokeShape&) { return true; }, d->text("above")));

    // A device's own SDK draws its ads over the window itself.
    d->ads.paints = false;
    d->draw(focus);
    EXPECT_EQ(d->text("Test ad"), -1);
    EXPECT_EQ(d->find<TextRun>(
                  [](const TextRun& r) { return r.text.find("banner") != std::string_view::npos; }),
              -1);
    EXPECT_GE(d->find<FillShape>([&](const FillShape& f) { return same(f.color, dim); }), 0)
        << "the scene itself is drawn as before";
    EXPECT_GE(d->text("above"), 0);
}

// A picture keeps its shape inside its box and sits in its middle, in whole
// pixels; a button's icon sits above its label; a picture that cannot be
// read is left out and the label takes its room.
TEST(DisplayList, PicturesAreFittedAndIconsSitAboveTheirLabels) {
    auto d = draw(std::string(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Wide, type: image, source: ")") +
                  icon + R"(", width: 200, height: 100}
      - {id: Tile, type: button, text: "tile", icon: ")" +
                  icon + R"(", height: 120}
)");
    ASSERT_NE(d, nullptr);
    for (const auto& [w, h] : {std::pair{50, 50}, std::pair{400, 100}, std::pair{30, 90}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        d->pictures.sizes[icon] = {w, h};
        d->draw({}, 2);
        const Rect box = d->at("Wide").content;
        const int i = d->find<PictureBox>([](const PictureBox&) { return true; });
        ASSERT_GE(i, 0);
        const PictureBox& p = d->command<PictureBox>(i);
        // Its shape, to within the rounding of one pixel per side.
        EXPECT_NEAR(static_cast<float>(p.w) / static_cast<float>(p.h),
                    static_cast<float>(w) / static_cast<float>(h), 0.03);
        // Touching two opposite sides of the box, and centred across the other two.
        const float left = static_cast<float>(p.x) - box.x * 2,
                    right = box.right() * 2 - static_cast<float>(p.x + p.w);
        const float top = static_cast<float>(p.y) - box.y * 2,
                    bottom = box.bottom() * 2 - static_cast<float>(p.y + p.h);
        EXPECT_GE(std::min({left, right, top, bottom}), -0.5f);
        EXPECT_TRUE((std::abs(left) <= 1 && std::abs(right) <= 1) ||
                    (std::abs(top) <= 1 && std::abs(bottom) <= 1));
        EXPECT_NEAR(left, right, 1);
        EXPECT_NEAR(top, bottom, 1);

        const int icon_at = d->find<PictureBox>([](const PictureBox&) { return true; }, i + 1);
        ASSERT_GE(icon_at, 0);
        const PictureBox& ic = d->command<PictureBox>(icon_at);
        EXPECT_EQ(ic.w, 56);
        EXPECT_EQ(ic.h, 56);
        const TextRun& label = d->command<TextRun>(d->text("tile"));
        EXPECT_GE(label.y, ic.y + ic.h);
    }
    // Unreadable: no picture at all, and no hole left for it above the label.
    d->draw();
    const int with_icon = d->command<TextRun>(d->text("tile")).y;
    d->pictures.sizes.clear();
    d->draw();
    EXPECT_EQ(d->find<PictureBox>([](const PictureBox&) { return true; }), -1);
    const int without = d->command<TextRun>(d->text("tile")).y;
    EXPECT_LE(without, with_icon - 28);
    EXPECT_GE(static_cast<float>(without), d->at("Tile").content.y);
}

// Pressed, a control is drawn in its pressed fill, or darker in every
// channel without one; chosen, its label and fill swap and a tick marks it.
TEST(DisplayList, PressedAndChosenControlsLookSo) {
    auto d = draw(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Plain, type: button, text: "plain", fill: "#a08060"}
      - {id: Given, type: button, text: "given", fill: "#a08060", pressed_fill: "#123456"}
      - {id: Pick, type: button, text: "pick", fill: "#ffffff", color: "#9a4424", chosen_when: Flag}
      - {id: Flag, type: panel, height: 10}
)");
    ASSERT_NE(d, nullptr);
    auto fill_of = [&](const char* id) {
        const PixelRect r{d->at(id).rect.x, d->at(id).rect.y, d->at(id).rect.w, d->at(id).rect.h};
        const int i = d->find<FillShape>([&](const FillShape& f) {
            return f.rect.x == r.x && f.rect.y == r.y && f.rect.w == r.w && f.rect.h == r.h;
        });
        EXPECT_GE(i, 0) << id;
        return i < 0 ? Color{} : d->command<FillShape>(i).color;
    };
    d->draw();
    const Color plain = fill_of("Plain");
    EXPECT_TRUE(same(plain, Color{0xa0, 0x80, 0x60, 0xff}));
    for (const char* id : {"Plain", "Given"}) {
        PaintState state;
        state.pressed = d->index(id);
        d->draw(state);
        const Color pressed = fill_of(id);
        if (std::string(id) == "Given") {
            EXPECT_TRUE(same(pressed, Color{0x12, 0x34, 0x56, 0xff}));
        } else {
            EXPECT_LT(pressed.r, plain.r);
            EXPECT_LT(pressed.g, plain.g);
            EXPECT_LT(pressed.b, plain.b);
        }
    }

    d->draw();
    const Color terracotta{0x9a, 0x44, 0x24, 0xff};
    EXPECT_TRUE(same(fill_of("Pick"), terracotta));
    EXPECT_TRUE(same(d->command<TextRun>(d->text("pick")).color, Color{0xff, 0xff, 0xff, 0xff}));
    const int tick = d->find<CheckMark>([](const CheckMark&) { return true; });
    ASSERT_GE(tick, 0);
    EXPECT_LT(d->command<CheckMark>(tick).x,
              static_cast<float>(d->command<TextRun>(d->text("pick")).x));
    // Once its element is gone, it is an ordinary control again.
    d->app->runtime().graph().set_flag(d->app->runtime().graph().find("Flag"), false);
    d->draw();
    EXPECT_EQ(d->find<CheckMark>([](const CheckMark&) { return true; }), -1);
    EXPECT_TRUE(same(fill_of("Pick"), Color{0xff, 0xff, 0xff, 0xff}));
}

// While a view scrolls its bar shows at its right edge: at the top of the
// track at the start, at its bottom at the end, as long as the view's share
// of what it holds. The focus ring of a control in it is cut where it ends.
TEST(DisplayList, TheScrollBarShowsWhereTheViewIsAndTheRingStaysInIt) {
    std::string items;
    for (int i = 0; i < 20; ++i)
        items += "          - {id: Item" + std::to_string(i) +
                 ", type: button, text: \"x\", height: 50}\n";
    auto d = draw(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Top, type: text, text: "top", height: 100}
      - id: List
        type: scroll
        children:
)" + items);
    ASSERT_NE(d, nullptr);
    const std::uint32_t list = d->index("List");
    const Color bar_color{0x2b, 0x22, 0x1e, 0x66};
    auto bar = [&]() -> PixelRect {
        const int i =
            d->find<FillShape>([&](const FillShape& f) { return same(f.color, bar_color); });
        return i < 0 ? PixelRect{-1, -1, -1, -1} : d->command<FillShape>(i).rect;
    };
    d->draw();
    EXPECT_EQ(bar().w, -1) << "no bar while the view is still";

    PaintState state;
    state.scrolling.insert(list);
    d->draw(state);
    const Rect track = d->at("List").content;
    const PixelRect at_top = bar();
    EXPECT_NEAR(at_top.y, track.y, 1);
    EXPECT_NEAR(at_top.h, track.h * track.h / 1000, 1);
    EXPECT_NEAR(at_top.x + at_top.w, d->at("List").rect.right() - 2, 1);

    d->view->layout().scroll_by(list, 10000);
    d->draw(state);
    const PixelRect at_end = bar();
    EXPECT_NEAR(at_end.y + at_end.h, track.bottom(), 1);
    EXPECT_NEAR(at_end.h, at_top.h, 0.01);

    // Item19 is at the view's bottom now; its ring is cut there, not at
    // the window's edge.
    PaintState focus;
    focus.focused = d->index("Item19");
    d->draw(focus);
    const int ring = d->find<StrokeShape>([](const StrokeShape&) { return true; });
    ASSERT_GE(ring, 1);
    const ClipTo* clip = std::get_if<ClipTo>(&d->list.commands[static_cast<std::size_t>(ring) - 1]);
    ASSERT_NE(clip, nullptr);
    const Rect view_clip = d->at("List").clip;
    EXPECT_FALSE(clip->whole_window);
    EXPECT_EQ(clip->y, static_cast<int>(view_clip.y));
    EXPECT_EQ(clip->h, static_cast<int>(view_clip.h));
}

// The view lays the scene out again when something moved it, and only then:
// a show or hide, another size, the banner's strip coming or going, another
// scale for the text. What it then holds is the scene as it is now.
TEST(View, LaysOutAgainWhenSomethingMovedAndOnlyThen) {
    auto d = draw(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Words, type: text, text: "some words to wrap across the lines"}
      - {id: Last, type: panel, height: fill}
)");
    ASSERT_NE(d, nullptr);
    SceneGraph& graph = d->app->runtime().graph();
    View& view = *d->view;
    EXPECT_TRUE(view.update(graph, d->ads, 360, 720)) << "the first time";
    EXPECT_FALSE(view.update(graph, d->ads, 360, 720));
    graph.set_flag(graph.find("Words"), false);
    EXPECT_TRUE(view.update(graph, d->ads, 360, 720));
    EXPECT_FALSE(d->at("Words").visible);
    EXPECT_FLOAT_EQ(d->at("Last").rect.y, 0);
    EXPECT_TRUE(view.update(graph, d->ads, 200, 720));
    EXPECT_FLOAT_EQ(d->at("Last").rect.w, 200);
    d->ads.shown = {BannerRequest{320, 50, AdAnchor::bottom_center, 0, "main"}};
    EXPECT_TRUE(view.update(graph, d->ads, 200, 720));
    EXPECT_FLOAT_EQ(d->at("Last").rect.bottom(), 720 - 50);
    EXPECT_FALSE(view.update(graph, d->ads, 200, 720));
    view.rescaled();
    EXPECT_TRUE(view.update(graph, d->ads, 200, 720));
}

// A page off screen gives its wrapped lines back; shown again, it is wrapped
// again to the same lines. What stays on screen is not wrapped again.
TEST(View, APageOffScreenGivesBackItsLinesAndIsWrappedTheSameWhenBack) {
    auto d = draw(R"(
  - id: Root
    type: panel
    children:
      - {id: One, type: richtext, content: content/topics/childbirth.md}
      - {id: Two, type: richtext, content: content/topics/exercises.md, shown: no}
      - {id: Label, type: text, text: "stays"}
)");
    ASSERT_NE(d, nullptr);
    SceneGraph& graph = d->app->runtime().graph();
    auto lines = [&](const char* id) {
        std::vector<std::string> out;
        if (const TextBlock* t = d->at(id).text)
            for (const PlacedRun& run : t->runs) out.push_back(run.text);
        return out;
    };
    d->view->update(graph, d->ads, 360, 720);
    const std::vector<std::string> first = lines("One");
    ASSERT_GT(first.size(), 100u);
    const int wrapped = d->view->layout().text_layouts();

    graph.set_flag(graph.find("One"), false);
    graph.set_flag(graph.find("Two"), true);
    d->view->update(graph, d->ads, 360, 720);
    EXPECT_EQ(d->view->layout().text_layouts(), wrapped + 1) << "only the page that came";

    graph.set_flag(graph.find("Two"), false);
    graph.set_flag(graph.find("One"), true);
    d->view->update(graph, d->ads, 360, 720);
    EXPECT_EQ(d->view->layout().text_layouts(), wrapped + 2) << "the page that came back";
    EXPECT_EQ(lines("One"), first);
    EXPECT_EQ(lines("Label"), std::vector<std::string>{"stays"});
}

} // namespace
} // namespace cradle
