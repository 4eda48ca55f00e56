#include "runtime/sdl/platform/atk_tree.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

namespace cradle {

namespace {

// What makes an object the same thing from one tree to the next.
using NodeKey = std::tuple<std::uint32_t, SemanticRole, int>;
NodeKey key_of(const SemanticNode& node) { return {node.element, node.role, node.block}; }

// Tells the bridge how `parent`'s children went from what it held to `now`.
void change_children(AtkObject* parent, const std::vector<AtkObject*>& now) {
    const std::vector<AtkObject*> before = children_of(parent);
    if (before == now) return;
    for (AtkObject* child : now) atk_object_set_parent(child, parent);
    set_children(parent, now);
    const auto holds = [](const std::vector<AtkObject*>& list, AtkObject* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!holds(now, before[i]))
            g_signal_emit_by_name(parent, "children-changed::remove", static_cast<guint>(i),
                                  before[i]);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!holds(before, now[i]))
            g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(i), now[i]);
}

} // namespace

AtkTree::AtkTree(AtkTreeOwner& owner)
    : owner_(owner), application_(new_application_object()), announcer_(new_announcer_object()) {}

AtkTree::~AtkTree() {
    for (AtkObject* object : objects_) {
        set_children(object, {});
        g_object_unref(object);
    }
    set_children(application_, {});
    g_object_unref(announcer_);
    g_object_unref(application_);
}

void AtkTree::show(const SemanticsTree& tree) {
    std::vector<SemanticNode> before;
    std::vector<AtkObject*> now = match(tree, before);
    place(tree, now);
    tell_states(now, before);
    // What is left of the old tree is gone from the screen.
    for (AtkObject* object : objects_)
        if (std::find(now.begin(), now.end(), object) == now.end()) {
            set_children(object, {});
            make_defunct(object);
            g_object_unref(object);
        }
    objects_ = std::move(now);
}

// An object for each node: the old one of the same key, in order, or a new
// one; `before` is what each held until now.
std::vector<AtkObject*> AtkTree::match(const SemanticsTree& tree,
                                       std::vector<SemanticNode>& before) {
    std::map<NodeKey, std::deque<AtkObject*>> kept;
    for (AtkObject* object : objects_) kept[key_of(node_of(object))].push_back(object);
    std::vector<AtkObject*> now;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const SemanticNode& node = tree.nodes[i];
        std::deque<AtkObject*>& same = kept[key_of(node)];
        AtkObject* object = nullptr;
        if (same.empty()) {
            object = new_node_object(owner_, node);
            before.push_back({});
        } else {
            object = same.front();
            same.pop_front();
            before.push_back(node_of(object));
        }
        show_node(object, node, static_cast<int>(i));
        now.push_back(object);
    }
    return now;
}

// Each object under the nearest node before it that is less deep; the
// screen's under the application, and the live label last in the screen.
void AtkTree::place(const SemanticsTree& tree, const std::vector<AtkObject*>& now) {
    std::vector<std::vector<AtkObject*>> children(now.size());
    std::vector<AtkObject*> top;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const int depth = tree.nodes[i].depth;
        while (!open.empty() && tree.nodes[open.back()].depth >= depth) open.pop_back();
        (open.empty() ? top : children[open.back()]).push_back(now[i]);
        open.push_back(i);
    }
    if (!now.empty()) children[0].push_back(announcer_);
    change_children(application_, top);
    for (std::size_t i = 0; i < now.size(); ++i) change_children(now[i], children[i]);
}

void AtkTree::tell_states(const std::vector<AtkObject*>& now,
                          const std::vector<SemanticNode>& before) {
    AtkObject* focused = nullptr;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const SemanticNode& was = before[i];
        const SemanticNode& is = node_of(now[i]);
        if (was.checked != is.checked)
            atk_object_notify_state_change(now[i], ATK_STATE_CHECKED, is.checked);
        const bool had = was.focused || was.editing, has = is.focused || is.editing;
        if (had == has) continue;
        atk_object_notify_state_change(now[i], ATK_STATE_FOCUSED, has);
        if (has) focused = now[i];
    }
    if (focused == nullptr) return;
    g_signal_emit_by_name(focused, "focus-event", TRUE);
}

void AtkTree::say(const std::string& words) { atk_object_set_name(announcer_, words.c_str()); }

} // namespace cradle
