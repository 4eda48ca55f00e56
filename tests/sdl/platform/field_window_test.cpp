// A field in the real window under a private X server: SDL's own text,
// composition, key and mouse events pushed into its queue, the clipboard
// through SDL's X11 side, and the pixels the window painted read back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime/sdl/platform/desktop_loop.h"
#include "runtime/view/view.h"
#include "tests/support/field_fixture.h"
#include "tests/support/window_test.h"

namespace cradle {
namespace {

// Takes a text field through a tap, typing, a composition, a paste and Enter by pushing SDL events
// into the running window loop, then checks the app's log and the painted pixels. run_window holds
// the thread until it ends, so the test works from its watch callback: the stages run one by one,
// each on a frame after the marker that follows the events of the stage before. They record into
// `seen`, which is judged once the loop has returned; the last stage pushes the quit event that
// ends it.
struct Pixels {
    int w = 0, h = 0;
    // Rows follow each other without padding, so pixel (x, y) is at y * w + x. Empty when nothing
    // could be read.
    std::vector<Uint32> argb;
};

// What the window shows inside `r` (window pixels), as the last frame put it.
Pixels read_back(SDL_Rect r) {
    Pixels out;
    SDL_Window* window = nullptr;
    // The loop makes the window itself and the test has no handle to it, so the first live id is
    // taken; SDL counts them from 1.
    for (Uint32 id = 1; id < 64 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    if (window == nullptr) return out;
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer == nullptr) return out;
    out.w = r.w;
    out.h = r.h;
    out.argb.resize(static_cast<std::size_t>(r.w * r.h));
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), r.w * 4) != 0)
        out.argb.clear();
    return out;
}

// In ARGB8888 the shifts 16, 8 and 0 give red, green and blue: 0xff102030 at 16 is 0x10.
int channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

// The darkest pixel: the text's own colour where its strokes are solid.
Uint32 darkest(const Pixels& p) {
    Uint32 best = 0xffffffff;
    // One more than white's 765, so the first pixel is taken whatever its colour; with no pixels
    // the answer is white.
    int best_sum = 3 * 255 + 1;
    for (Uint32 v : p.argb) {
        const int sum = channel(v, 16) + channel(v, 8) + channel(v, 0);
        if (sum < best_sum) best_sum = sum, best = v;
    }
    return best;
}

bool near(Uint32 p, Color c, int slack = 12) {
    return std::abs(channel(p, 16) - c.r) <= slack && std::abs(channel(p, 8) - c.g) <= slack &&
           std::abs(channel(p, 0) - c.b) <= slack;
}

// A failed ASSERT here leaves push() and not the test that called it.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void push_click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
}

// The event is zeroed and at most size - 1 bytes are copied, so the text stays terminated and a
// longer one is cut.
void push_text(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT)
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    else
        std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    push(e);
}

void push_key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    push(e);
}

class FieldWindow : public testing::WindowTest {};

TEST_F(FieldWindow, TextCompositionPasteAndTheKeyboardReachTheField) {
    FontLibrary fonts(default_font_folder());
    auto app = testing::field_fixture();
    ASSERT_NE(app, nullptr);
    app->start();
    // Drops what starting the app logged, so the first steps() holds what the tap caused.
    app->take();
    const Style& style =
        app->runtime().description().elements[app->runtime().graph().find("Search").index].style;

    // Where the field is: the same layout the window makes at its size.
    View peer(app->runtime().description(), fonts);
    peer.update(app->runtime().graph(), app->runtime().ads(), default_screen.width,
                default_screen.height);
    const Layout::Placed& field = peer.layout().at(app->runtime().graph().find("Search").index);
    // Two pixels in from each side, to keep the field's edge out of the picture.
    const SDL_Rect inside{static_cast<int>(field.rect.x) + 2, static_cast<int>(field.rect.y) + 2,
                          static_cast<int>(field.rect.w) - 4, static_cast<int>(field.rect.h) - 4};
    const int cx = static_cast<int>(field.rect.x + field.rect.w / 2);
    const int cy = static_cast<int>(field.rect.y + field.rect.h / 2);

    const Uint32 marker = SDL_RegisterEvents(1);
    ASSERT_NE(marker, static_cast<Uint32>(-1));
    // What the app did, less the frame lines.
    auto steps = [&] {
        std::vector<std::string> out;
        for (std::string& line : app->take())
            if (!line.starts_with("frame ")) out.push_back(std::move(line));
        return out;
    };
    // Events are handled in the order pushed, so once the marker is seen, those ahead of it are
    // done.
    auto mark = [&] {
        SDL_Event e{};
        e.type = marker;
        push(e);
    };

    struct Seen {
        Pixels hint, typed, composing, committed;
        // Each flag starts as the opposite of what is expected, so a stage that did not record it
        // fails.
        bool active_at_start = true, active_while_editing = false, active_after = true;
        std::vector<std::string> after_tap, after_text, after_composition, after_paste, after_enter;
        std::string read_during_composition;
        bool clipboard_set = false;
    } seen;

    // Each stage runs on the first frame after the events the last one
    // pushed (a marker follows them), checks what it can, and pushes more.
    std::vector<std::function<void()>> stages = {
        [&] {
            seen.hint = read_back(inside);
            seen.active_at_start = SDL_IsTextInputActive() == SDL_TRUE;
            push_click(cx, cy);
        },
        [&] {
            seen.active_while_editing = SDL_IsTextInputActive() == SDL_TRUE;
            seen.after_tap = steps();
            push_text(SDL_TEXTINPUT, "pram");
        },
        [&] {
            seen.typed = read_back(inside);
            seen.after_text = steps();
            push_text(SDL_TEXTEDITING, "co");
        },
        [&] {
            seen.composing = read_back(inside);
            seen.after_composition = steps();
            // The word committed: its text, then an empty composition.
            push_text(SDL_TEXTINPUT, " cot");
            push_text(SDL_TEXTEDITING, "");
            // The paste is expected to arrive as " bag size": the line break's two characters
            // become one space and the tab another. It follows the committed word, which gives
            // "pram cot bag size".
            seen.clipboard_set = SDL_SetClipboardText("\r\nbag\tsize") == 0;
            push_key(SDLK_v, KMOD_LCTRL);
        },
        [&] {
            seen.committed = read_back(inside);
            seen.after_paste = steps();
            push_key(SDLK_RETURN);
        },
        [&] {
            seen.active_after = SDL_IsTextInputActive() == SDL_TRUE;
            seen.after_enter = steps();
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        },
    };
    std::size_t next = 0;
    bool due = true; // the first frame
    WindowOptions options;
    options.watch = [&](const WindowMoment& m) {
        // An event_type of 0 is a frame. The marker just sets `due`, and the stage waits for the
        // next frame, which shows what the events changed. `due` is cleared before the stage runs,
        // so one marker gives one stage, and after the last stage no marker is pushed.
        if (m.event_type == marker) due = true;
        if (m.event_type != 0 || !due || next >= stages.size()) return;
        due = false;
        stages[next++]();
        if (next < stages.size()) mark();
    };
    ASSERT_EQ(run_window(app->runtime(), fonts, options), 0);
    ASSERT_EQ(next, stages.size()) << "the window ended before every stage ran";

    EXPECT_FALSE(seen.active_at_start) << "text input ran with no field focused";
    EXPECT_TRUE(seen.active_while_editing) << "a tap on the field did not start text input";
    EXPECT_FALSE(seen.active_after) << "Enter did not end text input";

    // after_tap[0] is evaluated just when the check fails, and then the list is not empty.
    EXPECT_TRUE(seen.after_tap.empty()) << "a tap on the field ran " << seen.after_tap[0];
    EXPECT_EQ(seen.after_text, (std::vector<std::string>{"op Echo.changed", "echo [pram]"}));
    EXPECT_TRUE(seen.after_composition.empty()) << "a composition changed the text";
    ASSERT_TRUE(seen.clipboard_set) << SDL_GetError();
    // Two changes, each echoed whole: the committed word, then the paste.
    EXPECT_EQ(seen.after_paste,
              (std::vector<std::string>{"op Echo.changed", "echo [pram cot]", "op Echo.changed",
                                        "echo [pram cot bag size]"}));
    EXPECT_TRUE(seen.after_enter.empty());

    // Painted: the box white inside its edge, the hint in its own colour,
    // then the typed words in the text's colour.
    ASSERT_FALSE(seen.hint.argb.empty()) << "could not read the window back";
    // Row 2, column 2 of the cut-out, so four pixels in from the field's left and top. A flat fill
    // needs less slack than the strokes of letters.
    EXPECT_TRUE(
        near(seen.hint.argb[static_cast<std::size_t>(seen.hint.w * 2 + 2)], *style.fill, 2));
    EXPECT_TRUE(near(darkest(seen.hint), style.hint_color))
        << std::hex << darkest(seen.hint) << " is not the hint's colour";
    ASSERT_FALSE(seen.typed.argb.empty());
    EXPECT_TRUE(near(darkest(seen.typed), style.color))
        << std::hex << darkest(seen.typed) << " is not the text's colour";
    EXPECT_NE(seen.typed.argb, seen.hint.argb);
    EXPECT_NE(seen.composing.argb, seen.typed.argb) << "the composition was not drawn";
    EXPECT_NE(seen.committed.argb, seen.composing.argb);
}

} // namespace
} // namespace cradle
