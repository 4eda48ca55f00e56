#pragma once

#include <atk/atk.h>

#include <string>
#include <vector>

#include "runtime/sdl/platform/atk_node.h"

namespace cradle {

// The ATK objects over the latest semantics tree: the application's root,
// the window's frame (the tree's screen node) under it and an object a
// node beneath. A new tree keeps the objects of the nodes that are still
// there (the same element, role and page block) and tells the bridge what
// changed: children added and removed, names, the focus, a toggle's
// state. Used on the ATK thread only.
class AtkTree {
public:
    explicit AtkTree(AtkTreeOwner& owner);
    ~AtkTree();
    AtkTree(const AtkTree&) = delete;
    AtkTree& operator=(const AtkTree&) = delete;

    AtkObject* application() const { return application_; }
    void show(const SemanticsTree& tree);
    // Said through the window's live label.
    void say(const std::string& words);

private:
    std::vector<AtkObject*> match(const SemanticsTree& tree, std::vector<SemanticNode>& before);
    void place(const SemanticsTree& tree, const std::vector<AtkObject*>& now);
    void tell_states(const std::vector<AtkObject*>& now, const std::vector<SemanticNode>& before);

    AtkTreeOwner& owner_;
    AtkObject* application_;
    AtkObject* announcer_;
    std::vector<AtkObject*> objects_; // one a node, in the tree's order, each a reference
};

} // namespace cradle
