#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/view/focus_ring.h"
#include "runtime/view/input/pointer_input.h"
#include "runtime/view/input/text_entry.h"
#include "runtime/view/page_links.h"
#include "runtime/view/view.h"

namespace cradle {

// The keys that move the focus, tap, and scroll, as the window reads them.
enum class FocusKey {
    next,
    previous,
    activate,
    line_up,
    line_down,
    page_up,
    page_down,
    top,
    bottom
};

// Which control the keyboard is on, and what the keys do with it.
//
// Tab goes through the controls a tap could reach, in reading order: top to
// bottom, then left to right, where they are on screen, and a scroll view's
// controls together where the view is. A control scrolled out of its view
// counts if a tap would reach it once scrolled in, and moving onto it
// scrolls it in. Activating taps the focused control through the pointer
// side, so a key tap is a tap in every way. The scroll keys move the view
// that holds the focused control, or else the one under the window's
// centre. The focus ring shows while there is a focus: a pointer going down
// takes the focus away, and so does the control going out of reach. A
// control on a bar that slid away while a page was read counts as in
// reach: moving onto it brings the bar back at once, at the next layout.
//
// A page's links to its own headings are in the order too, each where its
// page is: the focus is then on the page's element and one of its links,
// and activating it follows the link.
class KeyboardFocus {
public:
    static constexpr float line_step = 48; // units per arrow press

    // With `entry`, fields are in the order too: moving onto one gives it
    // the typing focus, moving off ends its editing, and activating a field
    // that is being edited ends the editing (the on-screen keyboard goes)
    // where one that is not starts it, as a tap would.
    KeyboardFocus(Runtime& runtime, View& view, PointerInput& pointer, TextEntry* entry = nullptr)
        : runtime_(runtime), view_(view), layout_(view.layout()), pointer_(pointer), entry_(entry) {
    }

    // True when the screen may have changed.
    bool key(FocusKey key, std::uint32_t now);
    // A pointer went down: it takes over from the keyboard.
    bool pointer_down();
    // After every frame, once the layout is up to date: a focused control
    // that is no longer shown, or is covered, loses the focus, and the next
    // Tab starts from the top; inside a panel tagged `keeps_focus` the focus
    // goes instead to the panel's first control that can be reached. True
    // when the focus moved or went.
    bool laid_out();

    // The focused control, or the page whose link has the focus.
    std::optional<std::uint32_t> focused() const { return focused_; }
    // The focused link, if the focus is on one.
    std::optional<PageLink> focused_link() const;
    // Under an interstitial the app draws, its close control is the one
    // thing Tab reaches, and Enter there closes it.
    bool ad_close_focused() const { return ad_close_focused_; }
    // The controls Tab visits now, in order.
    std::vector<std::uint32_t> order();
    // Whether a tap at the control's centre reaches it, once it is scrolled
    // into its views.
    bool reachable(std::uint32_t control);
    // The focus moves to `control` as Tab would move it there: a field
    // takes the typing, and the control is scrolled into view with its ring.
    void move_to(std::uint32_t control);
    // The focus moves onto a page's link, which is scrolled into view.
    void move_to(PageLink link);

private:
    // One place Tab stops at: a control, or a page's link.
    struct Stop {
        std::uint32_t element = 0;
        std::optional<std::size_t> link;
        bool operator==(const Stop&) const = default;
    };
    // The controls and links Tab visits now, in order.
    std::vector<Stop> stops();
    // Whether a page's links can be reached: it is shown and nothing that
    // covers it (a layer, the quit question) is drawn over it.
    bool links_reachable(std::uint32_t page) const;
    void move_to(Stop stop);
    void focus(std::optional<std::uint32_t> control, std::optional<std::size_t> link = {});
    // Appends the reading order of what sits directly in `view` (none: the
    // screen), a nested view's controls where the view is.
    void order_in(std::optional<std::uint32_t> view, const std::vector<std::uint32_t>& controls,
                  std::vector<std::uint32_t>& out) const;
    std::optional<std::uint32_t> view_for_keys() const;
    // Tab and Enter under an interstitial the app draws; false when there
    // is none and the keys go on as usual.
    bool ad_close_key(FocusKey key, bool& changed);

    Runtime& runtime_;
    View& view_;
    Layout& layout_;
    PointerInput& pointer_;
    TextEntry* entry_;
    std::optional<std::uint32_t> focused_;
    std::optional<std::size_t> link_; // of the page focused_ names
    bool ad_close_focused_ = false;
};

} // namespace cradle
