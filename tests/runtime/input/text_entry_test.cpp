// The editing state of a field against a small screen whose field is bound
// to a component that writes what it reads: what typing, Backspace and
// pasting put in, what is kept out, and how the focus comes and goes.
#include "runtime/view/input/text_entry.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/pointer_input.h"
#include "runtime/view/view.h"
#include "tests/support/field_fixture.h"

namespace cradle {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct Step {
    enum Kind { type, paste, backspace } kind;
    std::string text;
};

TEST(TextEntryTest, WhatEachChangePutsInTheField) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string want;
        // The trace of the last step: its bindings and what they read.
        std::string last_trace;
    };
    const std::string a99 = repeated("a", 99);
    const std::string e100 = repeated("\xc3\xa9", 100); // é, two bytes each
    const Case cases[] = {
        {"typing adds at the end",
         {{Step::type, "pr"}, {Step::type, "am"}},
         "pram",
         "op Echo.changed\necho [pram]\n"},
        {"backspace on ASCII",
         {{Step::type, "cot"}, {Step::backspace, ""}},
         "co",
         "op Echo.changed\necho [co]\n"},
        {"backspace on a 2-byte character",
         {{Step::type, "caf\xc3\xa9"}, {Step::backspace, ""}},
         "caf",
         "op Echo.changed\necho [caf]\n"},
        {"backspace on a 4-byte character",
         {{Step::type, "baby \xf0\x9f\x91\xb6"}, {Step::backspace, ""}},
         "baby ",
         "op Echo.changed\necho [baby ]\n"},
        {"backspace takes a combining mark with its letter",
         {{Step::type, "cafe\xcc\x81"}, {Step::backspace, ""}},
         "caf",
         "op Echo.changed\necho [caf]\n"},
        {"backspace on an empty field changes nothing", {{Step::backspace, ""}}, "", ""},
        {"backspace down to nothing",
         {{Step::type, "x"}, {Step::backspace, ""}},
         "",
         "op Echo.changed\necho []\n"},
        {"paste turns line breaks and tabs into spaces and drops control bytes",
         {{Step::paste, "line one\r\nline two\nthree\rfour\tfive\x07\x1b\x7f\xc2\x85!"}},
         "line one line two three four five!",
         "op Echo.changed\necho [line one line two three four five!]\n"},
        {"a paste of only control bytes changes nothing", {{Step::paste, "\x01\x02"}}, "", ""},
        {"the limit cuts a paste at 100 characters",
         {{Step::type, a99}, {Step::paste, "bcd"}},
         a99 + "b",
         "op Echo.changed\necho [" + a99 + "b]\n"},
        {"a full field takes nothing more",
         {{Step::type, a99 + "b"}, {Step::type, "c"}},
         a99 + "b",
         ""},
        {"the limit counts characters, not bytes",
         {{Step::paste, e100 + "x"}},
         e100,
         "op Echo.changed\necho [" + e100 + "]\n"},
        {"invalid UTF-8 is refused whole", {{Step::type, "ok"}, {Step::type, "bad\xff"}}, "ok", ""},
        {"an overlong form is refused", {{Step::paste, "\xc0\xaf"}}, "", ""},
        {"a surrogate is refused", {{Step::type, "\xed\xa0\x80"}}, "", ""},
        {"a sequence cut short is refused", {{Step::type, "\xe2\x82"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = testing::field_fixture();
        ASSERT_NE(app, nullptr);
        app->start();
        TextEntry entry(app->runtime());
        const std::uint32_t search = app->runtime().graph().find("Search").index;
        EXPECT_TRUE(entry.tap(search));
        ASSERT_EQ(entry.focused(), search);
        // A tap on a field runs none of its bindings.
        EXPECT_EQ(joined(app->take()), "");
        std::vector<std::string> last;
        for (const Step& step : c.steps) {
            if (step.kind == Step::type) entry.commit(step.text);
            if (step.kind == Step::paste) entry.paste(step.text);
            if (step.kind == Step::backspace) entry.backspace();
            last = app->take();
        }
        EXPECT_EQ(joined(last), c.last_trace);
        EXPECT_EQ(entry.typed(), c.want);
        // What the component reads is what the field holds.
        EXPECT_EQ(app->runtime().graph().changed_text({search}) == nullptr
                      ? std::string()
                      : *app->runtime().graph().changed_text({search}),
                  c.want);
    }
}

// Backspace takes the character before the caret as the reader sees it,
// however many code points it is made of, and only that one: a second
// Backspace takes the one before. A field's limit never cuts one in two.
TEST(TextEntryTest, BackspaceAndTheLimitTakeWholeCharacters) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string want;
        // After one Backspace more.
        std::string then;
    };
    const Step back{Step::backspace, ""};
    const std::string man = "\xf0\x9f\x91\xa8", woman = "\xf0\x9f\x91\xa9";
    const std::string girl = "\xf0\x9f\x91\xa7", zwj = "\xe2\x80\x8d";
    const std::string family = man + zwj + woman + zwj + girl;
    const std::string uk = "\xf0\x9f\x87\xac\xf0\x9f\x87\xa7";          // regional G, B
    const std::string france = "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7";      // regional F, R
    const std::string thumbs_tone = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"; // skin tone 4
    const std::string keycap_one = "1\xef\xb8\x8f\xe2\x83\xa3";         // 1 FE0F 20E3
    const std::string red_heart = "\xe2\x9d\xa4\xef\xb8\x8f";           // U+2764 FE0F
    // A black flag and the tags g b s c t, cancel.
    const std::string scotland = "\xf0\x9f\x8f\xb4\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2"
                                 "\xf3\xa0\x81\xb3\xf3\xa0\x81\xa3\xf3\xa0\x81\xb4"
                                 "\xf3\xa0\x81\xbf";
    const std::string e_acute = "e\xcc\x81";
    const std::string ka = "\xe0\xa4\x95";
    const std::string kssa = ka + "\xe0\xa5\x8d\xe0\xa4\xb7";            // ka virama ssa
    const std::string han = "\xed\x95\x9c";                              // one syllable, U+D55C
    const std::string han_jamo = "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab"; // its three jamo
    const std::string a98 = repeated("a", 98);
    const Case cases[] = {
        {"a family emoji goes whole", {{Step::type, "hi " + family}, back}, "hi ", "hi"},
        {"a family typed a code point at a time goes whole",
         {{Step::type, "x" + man},
          {Step::type, zwj},
          {Step::type, woman + zwj},
          {Step::type, girl},
          back},
         "x",
         ""},
        {"a flag is a pair of regional indicators", {{Step::type, "go " + uk}, back}, "go ", "go"},
        {"of two flags, the last goes", {{Step::type, uk + france}, back}, uk, ""},
        {"of three indicators, the one left over goes first",
         {{Step::type, uk + "\xf0\x9f\x87\xab"}, back},
         uk,
         ""},
        {"a skin tone goes with its thumbs up",
         {{Step::type, "ok" + thumbs_tone}, back},
         "ok",
         "o"},
        {"a keycap goes whole", {{Step::type, "press " + keycap_one}, back}, "press ", "press"},
        {"a variation selector goes with its emoji",
         {{Step::type, "x" + red_heart}, back},
         "x",
         ""},
        {"a subdivision flag goes with its tags", {{Step::type, "a" + scotland}, back}, "a", ""},
        {"a combining acute goes with its letter",
         {{Step::type, "caf" + e_acute}, back},
         "caf",
         "ca"},
        {"marks above and below go with their letter",
         {{Step::type, "xa\xcc\x81\xcc\xa3\xcc\x88"}, back},
         "x",
         ""},
        {"a Devanagari conjunct goes whole", {{Step::type, ka + kssa}, back}, ka, ""},
        {"a conjunct goes with its vowel sign",
         {{Step::type, "x" + kssa + "\xe0\xa4\xbf"}, back},
         "x",
         ""},
        {"a Hangul syllable spelt in jamo goes whole",
         {{Step::type, han + han_jamo}, back},
         han,
         ""},
        {"ASCII goes a letter at a time", {{Step::type, "cot"}, back}, "co", "c"},
        {"a refused tail of invalid UTF-8 leaves what was there",
         {{Step::type, "ok"}, {Step::type, thumbs_tone + "\xf0\x9f"}},
         "ok",
         "o"},
        {"an emoji the limit would split stays out",
         {{Step::type, a98}, {Step::paste, family}},
         a98,
         repeated("a", 97)},
        {"a letter the limit would part from its mark stays out with it",
         {{Step::type, a98 + "b"}, {Step::paste, e_acute + e_acute}},
         a98 + "b",
         a98},
        {"a mark typed on the last letter of a full field stays out",
         {{Step::type, a98 + "be"}, {Step::type, "\xcc\x81"}},
         a98 + "be",
         a98 + "b"},
        {"a mark typed on the last letter joins it within the limit",
         {{Step::type, a98 + "e"}, {Step::type, "\xcc\x81"}},
         a98 + e_acute,
         a98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = testing::field_fixture();
        ASSERT_NE(app, nullptr);
        app->start();
        TextEntry entry(app->runtime());
        const std::uint32_t search = app->runtime().graph().find("Search").index;
        ASSERT_TRUE(entry.tap(search));
        for (const Step& step : c.steps) {
            if (step.kind == Step::type) entry.commit(step.text);
            if (step.kind == Step::paste) entry.paste(step.text);
            if (step.kind == Step::backspace) entry.backspace();
        }
        app->take();
        EXPECT_EQ(entry.typed(), c.want);
        EXPECT_TRUE(entry.backspace());
        EXPECT_EQ(entry.typed(), c.then);
        // The component read what the field holds.
        EXPECT_EQ(joined(app->take()), "op Echo.changed\necho [" + c.then + "]\n");
    }
}

// A page's text input hands over its whole value at each change: what the
// field then holds, whether it counted as a change, and the trace of it.
TEST(TextEntryTest, WhatAWholeTextHandedOverLeavesInTheField) {
    struct Case {
        const char* name;
        std::string typed_before;
        std::string handed;
        std::string want;
        bool changed;
        std::string trace;
    };
    const std::string a99 = repeated("a", 99);
    const std::string e100 = repeated("\xc3\xa9", 100);
    const Case cases[] = {
        {"a word finished", "pr", "pram", "pram", true, "op Echo.changed\necho [pram]\n"},
        {"a word corrected in the middle", "teh cot", "the cot", "the cot", true,
         "op Echo.changed\necho [the cot]\n"},
        {"a character deleted", "cot", "co", "co", true, "op Echo.changed\necho [co]\n"},
        {"everything deleted", "cot", "", "", true, "op Echo.changed\necho []\n"},
        {"the same text is no change", "cot", "cot", "cot", false, ""},
        {"line breaks and tabs become spaces, control bytes go", "", "one\ttwo\nthree\x07",
         "one two three", true, "op Echo.changed\necho [one two three]\n"},
        {"the limit cuts it at 100 characters", "", a99 + "bcd", a99 + "b", true,
         "op Echo.changed\necho [" + a99 + "b]\n"},
        {"the limit counts characters, not bytes", "", e100 + "x", e100, true,
         "op Echo.changed\necho [" + e100 + "]\n"},
        {"more than the limit of a full field is no change", a99 + "b", a99 + "bc", a99 + "b",
         false, ""},
        {"invalid UTF-8 is refused whole", "ok", "okay\xff", "ok", false, ""},
        // What a lone UTF-16 surrogate in a page's text becomes in UTF-8.
        {"a surrogate is refused whole", "ok", "ok\xed\xa0\x80", "ok", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = testing::field_fixture();
        ASSERT_NE(app, nullptr);
        app->start();
        TextEntry entry(app->runtime());
        const std::uint32_t search = app->runtime().graph().find("Search").index;
        ASSERT_TRUE(entry.tap(search));
        if (!c.typed_before.empty()) {
            ASSERT_TRUE(entry.commit(c.typed_before));
        }
        app->take();
        EXPECT_EQ(entry.replace(c.handed), c.changed);
        EXPECT_EQ(joined(app->take()), c.trace);
        EXPECT_EQ(entry.typed(), c.want);
    }
    // A composition shown goes with the text handed over, which holds it.
    auto app = testing::field_fixture();
    ASSERT_NE(app, nullptr);
    app->start();
    TextEntry entry(app->runtime());
    entry.tap(app->runtime().graph().find("Search").index);
    entry.compose("pr");
    EXPECT_TRUE(entry.replace("pram"));
    EXPECT_EQ(entry.composition(), "");
    EXPECT_EQ(entry.typed(), "pram");
}

TEST(TextEntryTest, WithoutTheFocusNothingIsTyped) {
    auto app = testing::field_fixture();
    ASSERT_NE(app, nullptr);
    app->start();
    TextEntry entry(app->runtime());
    EXPECT_FALSE(entry.commit("pram"));
    EXPECT_FALSE(entry.backspace());
    EXPECT_FALSE(entry.compose("pr"));
    EXPECT_FALSE(entry.replace("pram"));
    // The runtime's own tap on a field runs nothing either.
    EXPECT_EQ(joined(app->tap("Search")), "");
    EXPECT_EQ(app->runtime().graph().changed_text(app->runtime().graph().find("Search")), nullptr);
}

TEST(TextEntryTest, ACompositionIsShownUntilCommitted) {
    auto app = testing::field_fixture();
    ASSERT_NE(app, nullptr);
    app->start();
    TextEntry entry(app->runtime());
    entry.tap(app->runtime().graph().find("Search").index);
    EXPECT_TRUE(entry.compose("\xe3\x81\x8b")); // か, not yet a word
    EXPECT_EQ(entry.composition(), "\xe3\x81\x8b");
    EXPECT_EQ(entry.typed(), "");
    EXPECT_EQ(joined(app->take()), "") << "a composition is not a change";
    EXPECT_TRUE(entry.commit("\xe8\x9a\x8a")); // 蚊, the word
    EXPECT_EQ(entry.composition(), "");
    EXPECT_EQ(entry.typed(), "\xe8\x9a\x8a");
    EXPECT_EQ(joined(app->take()), "op Echo.changed\necho [\xe8\x9a\x8a]\n");
    entry.compose("x");
    entry.end();
    EXPECT_EQ(entry.composition(), "") << "ending the editing drops the composition";
}

// The focus through the pointer and the keys as the window has them (the
// same Screen), laid out with the real fonts.
class FieldFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        app_ = testing::field_fixture();
        ASSERT_NE(app_, nullptr);
        app_->start();
        fonts_ = std::make_unique<FontLibrary>(default_font_folder());
        Runtime& runtime = app_->runtime();
        screen_ = std::make_unique<Screen>(runtime, *fonts_);
        view_ = &screen_->view();
        entry_ = &screen_->entry();
        keys_ = &screen_->focus();
        lay_out();
    }
    void TearDown() override {
        screen_.reset();
        fonts_.reset();
        app_.reset();
        TTF_Quit();
    }
    // As the window does after every frame.
    void lay_out() { screen_->lay_out(360, 720); }
    std::uint32_t id(std::string_view name) { return app_->runtime().graph().find(name).index; }
    std::vector<std::string> tap_at(float x, float y) {
        now_ += 1000;
        screen_->apply({InputEvent::Kind::down, x, y}, now_);
        screen_->apply({InputEvent::Kind::up, x, y}, now_ + 100);
        lay_out();
        return app_->take();
    }
    std::vector<std::string> tap(std::string_view name) {
        const Rect r = view_->layout().at(id(name)).rect;
        return tap_at(r.x + r.w / 2, r.y + r.h / 2);
    }
    std::vector<std::string> key(FocusKey k) {
        InputEvent press{InputEvent::Kind::key};
        press.key = k;
        screen_->apply(press, now_);
        lay_out();
        return app_->take();
    }

    std::unique_ptr<testing::AppHarness> app_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Screen> screen_;
    View* view_ = nullptr;
    TextEntry* entry_ = nullptr;
    KeyboardFocus* keys_ = nullptr;
    std::uint32_t now_ = 0;
};

TEST_F(FieldFocusTest, ATapFocusesTheFieldAndATapElsewhereEndsIt) {
    EXPECT_EQ(view_->hit(view_->layout().at(id("Search")).rect.x + 4,
                         view_->layout().at(id("Search")).rect.y + 4),
              id("Search"))
        << "a field takes taps";
    EXPECT_EQ(joined(tap("Search")), "") << "a tap on the field runs none of its bindings";
    EXPECT_EQ(entry_->focused(), id("Search"));
    entry_->commit("cot");
    app_->take();
    // A tap on another control ends the editing and is that control's tap.
    EXPECT_EQ(joined(tap("First")), "op Echo.pressed\npressed\n");
    EXPECT_EQ(entry_->focused(), std::nullopt);
    EXPECT_FALSE(entry_->commit("x"));
    EXPECT_EQ(joined(app_->take()), "");
    // A tap where there is no control ends it too.
    tap("Search");
    ASSERT_EQ(entry_->focused(), id("Search"));
    const Rect last = view_->layout().at(id("Last")).rect;
    ASSERT_EQ(view_->hit(180, last.bottom() + 100), std::nullopt);
    EXPECT_EQ(joined(tap_at(180, last.bottom() + 100)), "");
    EXPECT_EQ(entry_->focused(), std::nullopt);
}

TEST_F(FieldFocusTest, HidingTheFieldEndsTheEditing) {
    tap("Search");
    ASSERT_EQ(entry_->focused(), id("Search"));
    // Hidden by a component, not by a tap elsewhere: its panel goes.
    app_->call("Echo.hide_box");
    lay_out();
    EXPECT_EQ(entry_->focused(), std::nullopt);
    EXPECT_FALSE(entry_->commit("x"));
    EXPECT_EQ(joined(app_->take()), "");
    // Nor does a hidden field take the focus; its tap is noted as one.
    EXPECT_FALSE(entry_->tap(id("Search")));
    EXPECT_EQ(joined(app_->take()), "note tap-ignored Search hidden\n");
}

TEST_F(FieldFocusTest, TabGoesThroughTheControlsAndTheFieldInReadingOrder) {
    const std::vector<std::uint32_t> want = {id("First"), id("Search"), id("Last")};
    EXPECT_EQ(keys_->order(), want);
    key(FocusKey::next);
    EXPECT_EQ(keys_->focused(), id("First"));
    EXPECT_EQ(entry_->focused(), std::nullopt);
    key(FocusKey::next);
    EXPECT_EQ(keys_->focused(), id("Search"));
    EXPECT_EQ(entry_->focused(), id("Search")) << "landing on the field is typing in it";
    entry_->commit("pram");
    app_->take();
    // Enter ends the editing and taps nothing; another starts it again.
    EXPECT_EQ(joined(key(FocusKey::activate)), "");
    EXPECT_EQ(entry_->focused(), std::nullopt);
    EXPECT_EQ(keys_->focused(), id("Search"));
    key(FocusKey::activate);
    EXPECT_EQ(entry_->focused(), id("Search"));
    key(FocusKey::next);
    EXPECT_EQ(keys_->focused(), id("Last"));
    EXPECT_EQ(entry_->focused(), std::nullopt) << "moving on ends the editing";
    key(FocusKey::previous);
    EXPECT_EQ(entry_->focused(), id("Search"));
    // From a field a tap focused, Tab goes on from there.
    tap("Search");
    key(FocusKey::next);
    EXPECT_EQ(keys_->focused(), id("Last"));
    // Enter on a button taps it: here the field's panel goes, and with it
    // the field from the order.
    EXPECT_EQ(joined(key(FocusKey::activate)), "op Echo.hide_box\nhide Box\n");
    const std::vector<std::uint32_t> without = {id("First"), id("Last")};
    EXPECT_EQ(keys_->order(), without);
}

// What the window hands on while a field is edited, through the screen.
TEST_F(FieldFocusTest, TypingThroughTheScreenReachesTheFieldBeingEdited) {
    using Kind = InputEvent::Kind;
    auto event = [](Kind kind, const char* text = "") {
        InputEvent e{kind};
        e.text = text;
        return e;
    };
    EXPECT_EQ(screen_->editing_place(), std::nullopt);
    tap("Search");
    ASSERT_EQ(entry_->focused(), id("Search"));
    const std::optional<Rect> place = screen_->editing_place();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(view_->hit(place->x + place->w / 2, place->y + place->h / 2), id("Search"))
        << "the input method is placed on the field";
    EXPECT_TRUE(screen_->apply(event(Kind::text, "cot"), now_));
    EXPECT_TRUE(screen_->apply(event(Kind::composition, "x"), now_));
    EXPECT_EQ(entry_->composition(), "x");
    EXPECT_FALSE(screen_->apply(event(Kind::paste), now_)) << "an empty clipboard pastes nothing";
    EXPECT_EQ(entry_->composition(), "x");
    EXPECT_TRUE(screen_->apply(event(Kind::paste, "ton"), now_));
    EXPECT_TRUE(screen_->apply(event(Kind::backspace), now_));
    EXPECT_EQ(entry_->typed(), "cotto");
    EXPECT_EQ(entry_->composition(), "");
    tap("First");
    EXPECT_EQ(screen_->editing_place(), std::nullopt);
}

} // namespace
} // namespace cradle

namespace cradle {
namespace {

// Ctrl+A: the next typing, paste or composed word replaces the field's
// whole text, Backspace empties it, and a tap lets the selection go.
TEST_F(FieldFocusTest, SelectingAllLetsTheNextTypingReplaceTheText) {
    using Kind = InputEvent::Kind;
    auto event = [](Kind kind, const char* text = "") {
        InputEvent e{kind};
        e.text = text;
        return e;
    };
    EXPECT_FALSE(screen_->apply(event(Kind::select_all), now_)) << "no field being edited";
    tap("Search");
    EXPECT_FALSE(screen_->apply(event(Kind::select_all), now_)) << "nothing to select";
    struct Case {
        Kind then;
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        {Kind::text, "anemia", "anemia"},
        {Kind::paste, "fetus", "fetus"},
        {Kind::backspace, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        entry_->replace("labor pains");
        EXPECT_TRUE(screen_->apply(event(Kind::select_all), now_));
        EXPECT_TRUE(entry_->all_selected());
        EXPECT_TRUE(screen_->apply(event(c.then, c.text), now_));
        EXPECT_EQ(entry_->typed(), c.after);
        EXPECT_FALSE(entry_->all_selected());
        EXPECT_TRUE(screen_->apply(event(Kind::text, "s"), now_));
        EXPECT_EQ(entry_->typed(), std::string(c.after) + "s") << "once: then it adds again";
    }
    // A composed word takes the selection's place too.
    entry_->replace("labor");
    screen_->apply(event(Kind::select_all), now_);
    screen_->apply(event(Kind::composition, "an"), now_);
    EXPECT_EQ(entry_->typed(), "");
    EXPECT_EQ(entry_->composition(), "an");
    // A tap on the field puts the caret back at the end, the selection gone.
    entry_->replace("labor");
    screen_->apply(event(Kind::select_all), now_);
    tap("Search");
    EXPECT_FALSE(entry_->all_selected());
    screen_->apply(event(Kind::text, "s"), now_);
    EXPECT_EQ(entry_->typed(), "labors");
}

} // namespace
} // namespace cradle
