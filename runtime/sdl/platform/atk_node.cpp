/*
 * Presents semantics nodes to ATK as GObject instances that answer a screen reader's queries from
 * a copied node. show_node() and set_children() fill an object's NodeData; the ATK callbacks read
 * it back through data_of(), and focus and action calls go out through the owner's request(). Two
 * types share the data: a base with component and action support, and a subtype that adds text.
 * use_as_root() must run before the bridge starts, because it puts the root, the toolkit's name
 * and the signal listeners into ATK's utility class.
 */
#include "runtime/sdl/platform/atk_node.h"

#include <algorithm>
#include <string>
#include <utility>

namespace cradle {
namespace {

// What a node's object holds besides ATK's own fields.
struct NodeData {
    // Stays null for the application and the announcer, so callers check it before asking for a
    // window position or making a request.
    AtkTreeOwner* owner = nullptr;
    SemanticNode node;
    int index = -1; // in the tree the objects show; -1: not a node's
    // Holds one reference for each entry, taken in set_children() and given back there or in
    // finalize().
    std::vector<AtkObject*> children;
    bool live = false; // the announcer
    bool defunct = false;
};

} // namespace
} // namespace cradle

extern "C" {

// The AtkObject must come first, since the same pointer is cast between the two types. The data
// sits behind a pointer because GObject allocates the instance as raw memory and runs no C++
// constructors for its members.
struct CradleNode {
    AtkObject parent;
    cradle::NodeData* data;
};
struct CradleNodeClass {
    AtkObjectClass parent_class;
};
// Adds no fields. It is a type of its own because a GObject interface belongs to a type, not to an
// instance, so only a separate type can offer AtkText for some nodes and not for others.
struct CradleTextNode {
    CradleNode parent;
};
struct CradleTextNodeClass {
    CradleNodeClass parent_class;
};
}

namespace cradle {
namespace {

void component_init(AtkComponentIface* iface);
void action_init(AtkActionIface* iface);
void text_init(AtkTextIface* iface);

} // namespace
} // namespace cradle

// The macro defines cradle_node_get_type() and cradle_node_parent_class, and expects the
// cradle_node_init() and cradle_node_class_init() further down. The text type names this one as
// its parent and so inherits both interfaces.
G_DEFINE_TYPE_WITH_CODE(CradleNode, cradle_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, cradle::component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, cradle::action_init))
G_DEFINE_TYPE_WITH_CODE(CradleTextNode, cradle_text_node, cradle_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, cradle::text_init))

namespace cradle {
namespace {

// The cast is unchecked: the object must be a CradleNode or its subtype. Interface callbacks may
// pass their pointer straight in, since a GObject interface pointer is the instance itself.
NodeData& data_of(gpointer object) { return *reinterpret_cast<CradleNode*>(object)->data; }

// Needed before data_of() on an object that came from ATK, such as a parent, which may be of
// another type.
bool is_ours(gpointer object) {
    return object != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(object, cradle_node_get_type());
}

AtkRole atk_role(const SemanticNode& node) {
    switch (node.role) {
    case SemanticRole::screen: return ATK_ROLE_FRAME;
    case SemanticRole::region: return ATK_ROLE_LANDMARK;
    case SemanticRole::dialog: return ATK_ROLE_DIALOG;
    case SemanticRole::alert_dialog: return ATK_ROLE_ALERT;
    case SemanticRole::heading: return ATK_ROLE_HEADING;
    case SemanticRole::text: return ATK_ROLE_PARAGRAPH;
    case SemanticRole::list: return ATK_ROLE_LIST;
    case SemanticRole::list_item: return ATK_ROLE_LIST_ITEM;
    case SemanticRole::link: return ATK_ROLE_LINK;
    case SemanticRole::button: return ATK_ROLE_PUSH_BUTTON;
    case SemanticRole::toggle: return ATK_ROLE_TOGGLE_BUTTON;
    case SemanticRole::text_field: return ATK_ROLE_ENTRY;
    case SemanticRole::image: return ATK_ROLE_IMAGE;
    case SemanticRole::scroll_region: return ATK_ROLE_SCROLL_PANE;
    }
    return ATK_ROLE_UNKNOWN;
}

// The roles whose words a reader reads as text, a character at a time.
bool has_text(SemanticRole role) {
    return role == SemanticRole::text || role == SemanticRole::heading ||
           role == SemanticRole::list_item || role == SemanticRole::text_field;
}

// --- AtkObject

gint n_children(AtkObject* object) { return static_cast<gint>(data_of(object).children.size()); }

// The reference returned belongs to the caller. A negative index is refused before the cast to
// size_t, which would turn it into a huge number.
AtkObject* ref_child(AtkObject* object, gint i) {
    const std::vector<AtkObject*>& children = data_of(object).children;
    if (i < 0 || static_cast<std::size_t>(i) >= children.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(children[static_cast<std::size_t>(i)]));
}

// Looks the object up in the parent's current list, so the answer follows set_children(). It is -1
// without a parent, with a parent of another type, or while the parent's list does not hold the
// object yet.
gint index_in_parent(AtkObject* object) {
    AtkObject* parent = atk_object_get_parent(object);
    if (!is_ours(parent)) return -1;
    const std::vector<AtkObject*>& siblings = data_of(parent).children;
    const auto at = std::find(siblings.begin(), siblings.end(), object);
    return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

AtkStateSet* ref_state_set(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    const NodeData& d = data_of(object);
    // A defunct object reports this state alone, whatever its last node said.
    if (d.defunct) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    for (AtkStateType s :
         {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE})
        atk_state_set_add_state(set, s);
    const SemanticNode& n = d.node;
    if (n.role == SemanticRole::screen) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
    if ((n.actions & action_focus) != 0) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    // Editing counts as focus here just as in AtkTree::tell_states(), so the state a reader asks
    // for agrees with the change it was told of.
    if (n.focused || n.editing) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    if (n.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (n.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
    if (n.role == SemanticRole::text_field) {
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    }
    if (n.role == SemanticRole::text) atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
    return set;
}

// The struct and both strings come from GLib's allocator because the receiver frees the set with
// GLib's functions. The returned head must be kept: appending to an empty (null) list creates a
// new one.
AtkAttributeSet* add_attribute(AtkAttributeSet* set, const char* name, const std::string& value) {
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value.c_str());
    return g_slist_append(set, attribute);
}

AtkAttributeSet* get_attributes(AtkObject* object) {
    const NodeData& d = data_of(object);
    AtkAttributeSet* set = nullptr;
    if (d.node.role == SemanticRole::heading && d.index >= 0)
        set = add_attribute(set, "level", std::to_string(d.node.level));
    // What a reader says as it changes, without being moved there.
    if (d.live) {
        set = add_attribute(set, "live", "polite");
        set = add_attribute(set, "container-live", "polite");
        set = add_attribute(set, "atomic", "true");
    }
    set = add_attribute(set, "toolkit", "cradle");
    return set;
}

// --- AtkComponent

void get_extents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h, AtkCoordType type) {
    const NodeData& d = data_of(component);
    int left = 0, top = 0;
    // Node rectangles are relative to the window, so only screen coordinates need its position. A
    // node at x 12 in a window at x 300 gives 312 on the screen and 12 in the window.
    if (type == ATK_XY_SCREEN && d.owner != nullptr) d.owner->window_position(left, top);
    const Rect& r = d.node.rect;
    if (x != nullptr) *x = left + static_cast<gint>(r.x);
    if (y != nullptr) *y = top + static_cast<gint>(r.y);
    if (w != nullptr) *w = static_cast<gint>(r.w);
    if (h != nullptr) *h = static_cast<gint>(r.h);
}

gboolean grab_focus(AtkComponent* component) {
    NodeData& d = data_of(component);
    if (d.defunct || d.owner == nullptr || (d.node.actions & action_focus) == 0) return FALSE;
    // TRUE means the request was accepted for the window's thread, not that the focus has moved
    // already.
    return d.owner->request(d.index, action_focus) ? TRUE : FALSE;
}

// --- AtkAction: a node's actions in a fixed order, under the names readers know.

struct ActionName {
    SemanticAction action;
    const char* name;
};
constexpr ActionName action_names[] = {
    {action_activate, "click"},
    {action_scroll_down, "scroll down"},
    {action_scroll_up, "scroll up"},
};

// An action's index counts only the actions the node has, in the table's order: with activate and
// scroll up alone, "click" is 0 and "scroll up" is 1. The count, name and perform callbacks all
// build this same list, so their indices agree while the node is unchanged. Objects with index -1
// have no actions.
std::vector<ActionName> actions_of(const NodeData& d) {
    std::vector<ActionName> list;
    if (d.defunct || d.index < 0) return list;
    for (const ActionName& a : action_names)
        if ((d.node.actions & a.action) != 0) list.push_back(a);
    return list;
}

gint n_actions(AtkAction* action) { return static_cast<gint>(actions_of(data_of(action)).size()); }

const gchar* action_name(AtkAction* action, gint i) {
    const std::vector<ActionName> list = actions_of(data_of(action));
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    // The name points at a string literal, so it outlives the local list.
    return list[static_cast<std::size_t>(i)].name;
}

gboolean do_action(AtkAction* action, gint i) {
    NodeData& d = data_of(action);
    const std::vector<ActionName> list = actions_of(d);
    if (i < 0 || static_cast<std::size_t>(i) >= list.size() || d.owner == nullptr) return FALSE;
    return d.owner->request(d.index, list[static_cast<std::size_t>(i)].action) ? TRUE : FALSE;
}

// --- AtkText, over the node's words in characters (UTF-8 code points)

const std::string& words_of(gpointer text) {
    const SemanticNode& n = data_of(text).node;
    return n.role == SemanticRole::text_field ? n.value : n.name;
}

gint character_count(AtkText* text) {
    const std::string& words = words_of(text);
    return static_cast<gint>(g_utf8_strlen(words.c_str(), static_cast<gssize>(words.size())));
}

gchar* get_text(AtkText* text, gint start, gint end) {
    const std::string& words = words_of(text);
    const glong count = g_utf8_strlen(words.c_str(), static_cast<gssize>(words.size()));
    // Offsets are clamped, not refused, and a negative end means the end of the words. For
    // "Cradle", 2 to 4 gives "ad", 4 to -1 gives "le", and 4 to 2 gives an empty string because
    // the end is never below the start. The caller frees the result.
    const glong from = std::clamp<glong>(start, 0, count);
    const glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
    return g_utf8_substring(words.c_str(), from, to);
}

// While the field is edited the caret is reported after the last character; otherwise -1 says
// there is none.
gint caret_offset(AtkText* text) { return data_of(text).node.editing ? character_count(text) : -1; }

void component_init(AtkComponentIface* iface) {
    iface->get_extents = get_extents;
    iface->grab_focus = grab_focus;
}

void action_init(AtkActionIface* iface) {
    iface->do_action = do_action;
    iface->get_n_actions = n_actions;
    iface->get_name = action_name;
}

void text_init(AtkTextIface* iface) {
    iface->get_text = get_text;
    iface->get_character_count = character_count;
    iface->get_caret_offset = caret_offset;
}

void finalize(GObject* object) {
    // The data is deleted by hand, since GObject frees only the instance's memory, and the
    // parent's finalize comes last because the instance is gone after it.
    NodeData* d = reinterpret_cast<CradleNode*>(object)->data;
    for (AtkObject* child : d->children) g_object_unref(child);
    delete d;
    G_OBJECT_CLASS(cradle_node_parent_class)->finalize(object);
}

} // namespace
} // namespace cradle

// GObject runs this for the text subtype too, before that type's own init, so both types have data
// from the start.
static void cradle_node_init(CradleNode* self) { self->data = new cradle::NodeData; }

static void cradle_node_class_init(CradleNodeClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = cradle::n_children;
    atk->ref_child = cradle::ref_child;
    atk->get_index_in_parent = cradle::index_in_parent;
    atk->ref_state_set = cradle::ref_state_set;
    atk->get_attributes = cradle::get_attributes;
    G_OBJECT_CLASS(klass)->finalize = cradle::finalize;
}

static void cradle_text_node_init(CradleTextNode*) {}
static void cradle_text_node_class_init(CradleTextNodeClass*) {}

namespace cradle {

// The type is fixed for the object's life, so a later node must not cross has_text().
// AtkTree::match() keeps to this by reusing an object only for the same role. The index stays -1
// until the node's place is shown, and the caller owns the returned reference.
AtkObject* new_node_object(AtkTreeOwner& owner, const SemanticNode& node) {
    const GType type = has_text(node.role) ? cradle_text_node_get_type() : cradle_node_get_type();
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    data_of(object).owner = &owner;
    show_node(object, node, -1);
    return object;
}

AtkObject* new_application_object() {
    auto* object = ATK_OBJECT(g_object_new(cradle_node_get_type(), nullptr));
    atk_object_set_role(object, ATK_ROLE_APPLICATION);
    atk_object_set_name(object, "Cradle");
    return object;
}

AtkObject* new_announcer_object() {
    auto* object = ATK_OBJECT(g_object_new(cradle_text_node_get_type(), nullptr));
    data_of(object).live = true;
    atk_object_set_role(object, ATK_ROLE_LABEL);
    return object;
}

void show_node(AtkObject* object, const SemanticNode& node, int index) {
    NodeData& d = data_of(object);
    d.index = index;
    // Compared before the node is overwritten. A new object's node already has an empty name, so
    // for an unnamed node the strings match while ATK's name is still null; the second test makes
    // sure it is set once. The node is stored before ATK is told, so listeners that ask back get
    // the new one.
    const bool named = d.node.name == node.name && atk_object_get_name(object) != nullptr;
    d.node = node;
    if (atk_object_get_role(object) != atk_role(node)) atk_object_set_role(object, atk_role(node));
    if (!named) atk_object_set_name(object, node.name.c_str());
}

const SemanticNode& node_of(AtkObject* object) { return data_of(object).node; }

void set_children(AtkObject* object, const std::vector<AtkObject*>& children) {
    NodeData& d = data_of(object);
    // New references are taken before old ones are dropped, or a child in both lists could be
    // freed in between. No signal is sent here; change_children() in the tree does that.
    for (AtkObject* child : children) g_object_ref(child);
    for (AtkObject* child : d.children) g_object_unref(child);
    d.children = children;
}

const std::vector<AtkObject*>& children_of(AtkObject* object) { return data_of(object).children; }

void make_defunct(AtkObject* object) {
    NodeData& d = data_of(object);
    // Set before the notification, so a listener that asks for the states at once already finds
    // the object defunct.
    d.defunct = true;
    d.index = -1;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

namespace {

// Borrowed, without a reference: the tree owns the application object, and run_atk() cleans up the
// bridge before it lets the tree go.
AtkObject* root_object = nullptr;

AtkObject* get_root() { return root_object; }
const gchar* toolkit_name() { return "Cradle"; }
const gchar* toolkit_version() { return "1"; }

// The bridge learns of objects' signals by asking the toolkit to listen
// for them by name, "Gtk:AtkObject:state-change": an emission hook on the
// signal of that type. ATK's own AtkUtil listens for nothing.
struct Listener {
    guint signal;
    gulong hook;
};
std::vector<std::pair<guint, Listener>> listeners;
// Ids start at 1, which leaves 0 to mean that no listener was added.
guint last_listener = 0;

guint add_global_event_listener(GSignalEmissionHook listener, const gchar* event_type) {
    gchar** parts = g_strsplit(event_type, ":", 3);
    guint id = 0;
    // For "Gtk:AtkObject:state-change" the first part is ignored, "AtkObject" names the type and
    // "state-change" the signal. An unregistered type or unknown signal gives id 0. The hook gets
    // its own copy of the full string, freed when the hook goes.
    if (g_strv_length(parts) == 3) {
        const GType type = g_type_from_name(parts[1]);
        const guint signal = type == 0 ? 0 : g_signal_lookup(parts[2], type);
        if (signal != 0) {
            const gulong hook =
                g_signal_add_emission_hook(signal, 0, listener, g_strdup(event_type), g_free);
            id = ++last_listener;
            listeners.push_back({id, {signal, hook}});
        }
    }
    g_strfreev(parts);
    return id;
}

void remove_global_event_listener(guint id) {
    const auto at = std::find_if(listeners.begin(), listeners.end(),
                                 [id](const auto& entry) { return entry.first == id; });
    if (at == listeners.end()) return;
    g_signal_remove_emission_hook(at->second.signal, at->second.hook);
    listeners.erase(at);
}

} // namespace

void use_as_root(AtkObject* application) {
    root_object = application;
    // The signals' types are registered before the bridge looks them up.
    g_type_class_unref(g_type_class_ref(cradle_text_node_get_type()));
    // This class reference is kept, so the class carrying the functions set below stays loaded.
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = get_root;
    util->get_toolkit_name = toolkit_name;
    util->get_toolkit_version = toolkit_version;
    util->add_global_event_listener = add_global_event_listener;
    util->remove_global_event_listener = remove_global_event_listener;
}

} // namespace cradle
