#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/rich_document.h"
#include "runtime/view/rect.h"

namespace cradle {

// What a screen reader is told a thing on screen is.
enum class SemanticRole {
    screen,       // the root: the app's window
    region,       // a named part of the screen: a bar, the page
    dialog,       // a layer over the screen that asks something
    alert_dialog, // one that asks before something that cannot be undone
    heading,      // with its level
    text,         // a line or a paragraph of words
    list,         // a page's list, holding its items
    list_item,
    link, // to a heading of the page it is on, inside a list item
    button,
    toggle, // a button that shows a choice on or off
    text_field,
    image,         // with its description
    scroll_region, // a part that scrolls
};

// The role's name as `--semantics` prints it and docs/headless.md lists it.
std::string_view role_name(SemanticRole role);

// What can be done to a node, as a screen reader asks.
enum SemanticAction : std::uint8_t {
    action_activate = 1 << 0,  // as a tap: a button's operations, a field's typing
    action_focus = 1 << 1,     // the keyboard focus moves to it
    action_scroll_up = 1 << 2, // a scroll region, by most of its height
    action_scroll_down = 1 << 3,
    action_set_text = 1 << 4, // a field's words replaced
};

// One thing a reader perceives or acts on. The tree is kept flat, in
// reading order and depth first: a node's children follow it, one level
// deeper, until a node no deeper than it.
struct SemanticNode {
    static constexpr std::uint32_t no_element = ~0u;

    SemanticRole role = SemanticRole::text;
    int depth = 0;
    std::string name;
    int level = 0;                      // a heading's, 1 to 6
    std::uint32_t element = no_element; // the scene's element, if it is one
    int block = -1;                     // a page's block, for one of its parts
    int link = -1;                      // a page's link, in its text block's links
    Rect rect;                          // in window units
    std::vector<TextSpan> spans;        // a paragraph's words, bold and links kept
    std::string value;                  // a field's words
    bool focused = false;
    bool editing = false; // a field being typed into
    bool checkable = false, checked = false;
    std::uint8_t actions = 0;

    bool operator==(const SemanticNode&) const = default;
};

struct SemanticsTree {
    std::vector<SemanticNode> nodes;

    bool operator==(const SemanticsTree&) const = default;
    // The first node for the scene element `id`'s index; -1 for none.
    int find_element(std::uint32_t element) const;
    // The first node named `name` that can be activated; -1 for none.
    int find_named(std::string_view name) const;
};

} // namespace cradle
