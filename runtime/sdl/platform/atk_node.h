#pragma once

#include <atk/atk.h>

#include <vector>

#include "runtime/semantics/semantic_node.h"

namespace cradle {

// What the ATK objects reach on the reader's behalf. Called on the ATK
// thread only.
class AtkTreeOwner {
public:
    // Queues `action` on the node at `node` of the tree the objects show;
    // true when it is one the node takes.
    virtual bool request(int node, SemanticAction action) = 0;
    // The window's top left on the screen, in window units.
    virtual void window_position(int& x, int& y) const = 0;

protected:
    ~AtkTreeOwner() = default;
};

// An AtkObject for one semantics node, with AtkComponent and AtkAction,
// and AtkText for the roles whose words are read as text. The object keeps
// its own copy of the node: ATK asks on its own thread, never of the
// window's tree.
AtkObject* new_node_object(AtkTreeOwner& owner, const SemanticNode& node);
// The application's own object (the AT-SPI root) and the live label the
// announcements are said through.
AtkObject* new_application_object();
AtkObject* new_announcer_object();

// The node the object shows now, at `index` in the tree; the role and the
// name are set through ATK, which tells the bridge of a changed name.
void show_node(AtkObject* object, const SemanticNode& node, int index);
const SemanticNode& node_of(AtkObject* object);
// The object's children, in order; each is held by a reference of its own.
void set_children(AtkObject* object, const std::vector<AtkObject*>& children);
const std::vector<AtkObject*>& children_of(AtkObject* object);
// Gone from the screen: said so, and no longer acted on.
void make_defunct(AtkObject* object);

// ATK's application root and toolkit's name, as the bridge asks for them.
void use_as_root(AtkObject* application);

} // namespace cradle
