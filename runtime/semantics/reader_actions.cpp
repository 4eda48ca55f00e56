#include "runtime/semantics/reader_actions.h"

#include <algorithm>

namespace cradle {

bool act_on(Screen& screen, const SemanticNode& node, SemanticAction action, std::uint32_t now,
            std::string_view text) {
    if ((node.actions & action) == 0) return false;
    Runtime& runtime = screen.runtime();
    if (node.element == SemanticNode::no_element) {
        // The one control that is no element: the interstitial's close.
        return action == action_activate && runtime.ads().close();
    }
    if (node.link >= 0) {
        // A page's link to one of its headings: followed, or focused, as a
        // tap or Tab and Enter would.
        const PageLink link{node.element, static_cast<std::size_t>(node.link)};
        if (action == action_activate) return screen.pointer().follow(link);
        if (action == action_focus && link_mark(screen.view().layout(), link) != nullptr) {
            screen.focus().move_to(link);
            return true;
        }
        return false;
    }
    switch (action) {
    case action_activate:
        // As a finger's tap, which takes the keyboard's focus away first.
        screen.focus().pointer_down();
        screen.pointer().tap(node.element);
        return true;
    case action_focus: screen.focus().move_to(node.element); return true;
    case action_set_text: screen.entry().tap(node.element); return screen.entry().replace(text);
    case action_scroll_up:
    case action_scroll_down: {
        const Layout::ScrollState* state = screen.view().layout().scroll_state(node.element);
        if (state == nullptr) return false;
        // Most of a screenful, so that a line read last is read again first.
        const float step = std::max(1.0f, state->viewport_height * 0.8f);
        return screen.pointer().scroll(node.element, action == action_scroll_up ? -step : step,
                                       now);
    }
    }
    return false;
}

} // namespace cradle
