// Words that change while the app runs: a component giving a text, a button
// or a page new words, and the reader typing into a field. The view must lay
// out and draw the new words; the field's bindings run on each change only.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/draw_view.h"
#include "tests/support/even_measurer.h"

namespace cradle {
namespace {

using testing::AppHarness;
using testing::lines_starting;
using Lines = std::vector<std::string>;

class NoPictures final : public PictureSizes {
public:
    bool size_of(const std::string&, int&, int&) override { return false; }
};

const char* const scene = R"(elements:
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Words, type: text, text: "short"}
      - {id: Go, type: button, text: "go"}
      - {id: Ask, type: field, text: "Search all pages", tap: [Menu.MenuButtonONE]}
      - {id: Page, type: richtext, content: content/menus/about.md}
      - id: MenuHost
        type: panel
        shown: no
        children:
          - {id: P1, type: panel}
          - {id: P2, type: panel}
          - {id: B1, type: button, label: 'B1'}
          - {id: B2, type: button, label: 'B2'}
components:
  - id: Menu
    type: MenuPannel
    element: MenuHost
    refs: {menuPannel_1: P1, MenuPannel_2: P2, MenuButton_1: B1, MenuButton_2: B2}
)";

struct Seen {
    std::unique_ptr<AppHarness> app;
    testing::EvenMeasurer measurer;
    std::unique_ptr<View> view;
    NoPictures pictures;
    DisplayList list;

    ElementHandle handle(const char* id) { return app->runtime().graph().find(id); }
    bool update() { return view->update(app->runtime().graph(), app->runtime().ads(), 360, 720); }
    bool drawn(std::string_view words) {
        update();
        testing::draw_view(*view, app->runtime().ads(), {}, 1, pictures, list);
        for (const auto& c : list.commands)
            if (const TextRun* run = std::get_if<TextRun>(&c); run && run->text == words)
                return true;
        return false;
    }
    float height(const char* id) { return view->layout().at(handle(id).index).rect.h; }
};

// A reference on the runtime's scene, as the components' own are made.
SceneObject reference(Seen& s, const char* id);

std::unique_ptr<Seen> seen() {
    auto s = std::make_unique<Seen>();
    s->app = AppHarness::from_text(scene);
    if (!s->app) return nullptr;
    s->app->start();
    s->view = std::make_unique<View>(s->app->runtime().description(), s->measurer);
    s->update();
    return s;
}

SceneObject reference(Seen& s, const char* id) {
    SceneHost* host = s.app->runtime().find_component("Menu")->component->element().host();
    return SceneObject(host, s.handle(id));
}

TEST(ChangingWords, NewWordsAreLaidOutAndDrawnAndTheSameWordsChangeNothing) {
    auto s = seen();
    ASSERT_NE(s, nullptr);
    SceneObject words = reference(*s, "Words");
    ASSERT_TRUE(words.alive());
    const float one_line = s->height("Words");
    EXPECT_EQ(words.text(), "short");

    // 60 words of 5 letters are far wider than 360 units at 8 a letter.
    std::string long_words;
    for (int i = 0; i < 60; ++i) long_words += "abcde ";
    long_words.pop_back();
    words.set_text(long_words);
    EXPECT_TRUE(s->update());
    EXPECT_GT(s->height("Words"), 4 * one_line);
    EXPECT_EQ(words.text(), long_words);
    EXPECT_FALSE(s->drawn("short"));

    words.set_text(long_words);
    EXPECT_FALSE(s->update());

    SceneObject go = reference(*s, "Go");
    go.set_text("open it");
    EXPECT_TRUE(s->drawn("open it"));
    EXPECT_FALSE(s->drawn("go"));
}

TEST(ChangingWords, APageTakesMarkdown) {
    auto s = seen();
    ASSERT_NE(s, nullptr);
    SceneObject page = reference(*s, "Page");
    page.set_text("## Fresh heading\n\nplain and **strong** words");
    EXPECT_TRUE(s->drawn("Fresh heading"));
    EXPECT_TRUE(s->drawn("strong"));
    EXPECT_EQ(page.text(), "## Fresh heading\n\nplain and **strong** words");
}

TEST(ChangingWords, AFieldShowsItsHintUntilTypedIntoAndRunsItsBindingsOnEachChange) {
    auto s = seen();
    ASSERT_NE(s, nullptr);
    SceneObject field = reference(*s, "Ask");
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(s->drawn("Search all pages"));
    s->app->take();

    Runtime& runtime = s->app->runtime();
    runtime.edit(s->handle("Ask"), "pram");
    EXPECT_EQ(field.text(), "pram");
    EXPECT_TRUE(s->drawn("pram"));
    EXPECT_FALSE(s->drawn("Search all pages"));
    EXPECT_EQ(lines_starting(s->app->take(), "op "), Lines{"op Menu.MenuButtonONE"});

    runtime.edit(s->handle("Ask"), "pram"); // no change, no run
    EXPECT_EQ(lines_starting(s->app->take(), "op "), Lines{});

    runtime.edit(s->handle("Ask"), "");
    EXPECT_TRUE(s->drawn("Search all pages"));
    EXPECT_EQ(lines_starting(s->app->take(), "op "), Lines{"op Menu.MenuButtonONE"});

    // Not a field, or not shown: nothing happens.
    runtime.edit(s->handle("Words"), "typed");
    EXPECT_EQ(reference(*s, "Words").text(), "short");
    runtime.graph().set_flag(s->handle("Root"), false);
    runtime.edit(s->handle("Ask"), "hidden");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(lines_starting(s->app->take(), "op "), Lines{});
}

} // namespace
} // namespace cradle
