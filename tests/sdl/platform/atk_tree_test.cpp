// The ATK objects over a semantics tree as the bridge sees them, without a
// bus: what a new tree keeps, what it tells (children added and removed,
// names, the focus) and where a reader's action goes.
#include <atk/atk.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/sdl/platform/atk_tree.h"

namespace cradle {
namespace {

// The window's side of the seam: the requests the objects queue.
struct RecordingOwner final : AtkTreeOwner {
    // In the order asked; the number is a node's index in the tree shown at that moment.
    std::vector<std::pair<int, SemanticAction>> asked;
    // Takes every request, so an action that is refused was refused by the object before it got
    // here.
    bool request(int node, SemanticAction action) override {
        asked.emplace_back(node, action);
        return true;
    }
    void window_position(int& x, int& y) const override {
        x = 100;
        y = 50;
    }
};

// The list of nodes is flat, so `depth` is what carries the nesting. Each node gets the same rect,
// to which the extents test adds the window position.
SemanticNode node(SemanticRole role, int depth, std::string name, std::uint32_t element,
                  std::uint8_t actions = 0) {
    SemanticNode n;
    n.role = role;
    n.depth = depth;
    n.name = std::move(name);
    n.element = element;
    n.actions = actions;
    n.rect = {10, 20, 30, 40};
    return n;
}

// The screen is node 0 and becomes the frame, so the frame's child i is node i + 1: Exercises is
// node 3 but child 2.
SemanticsTree home() {
    return {{node(SemanticRole::screen, 0, "Cradle", 0),
             node(SemanticRole::heading, 1, "Topics", 1),
             node(SemanticRole::button, 1, "Childbirth", 2, action_activate | action_focus),
             node(SemanticRole::button, 1, "Exercises", 3, action_activate | action_focus)}};
}

// Hands back a borrowed pointer: the reference ATK gives is dropped at once, so the object lasts
// just as long as something else holds it. A caller that needs it past a show() that removes the
// node must take its own reference.
AtkObject* child(AtkObject* parent, int i) {
    AtkObject* c = atk_object_ref_accessible_child(parent, i);
    g_object_unref(c); // the tree keeps it
    return c;
}

bool has_state(AtkObject* object, AtkStateType state) {
    AtkStateSet* set = atk_object_ref_state_set(object);
    const bool has = atk_state_set_contains_state(set, state);
    g_object_unref(set);
    return has;
}

// What the bridge hears from the objects.
struct Heard {
    std::vector<std::string> lines;
    // Adding and removing are written the same way, so a replaced child shows as two equal lines.
    static void children(AtkObject* parent, guint index, gpointer, gpointer self) {
        static_cast<Heard*>(self)->lines.push_back(
            std::string("child ") + atk_object_get_name(parent) + " " + std::to_string(index));
    }
    static void state(AtkObject* object, gchar* name, gboolean on, gpointer self) {
        static_cast<Heard*>(self)->lines.push_back(
            std::string(name) + " " + atk_object_get_name(object) + (on ? " on" : " off"));
    }
    void listen(AtkObject* object) {
        g_signal_connect(object, "children-changed::add", G_CALLBACK(children), this);
        g_signal_connect(object, "children-changed::remove", G_CALLBACK(children), this);
        g_signal_connect(object, "state-change", G_CALLBACK(state), this);
    }
};

TEST(AtkTree, TheApplicationHoldsTheFrameAndTheFrameTheNodesAndTheLiveLabel) {
    RecordingOwner owner;
    AtkTree tree(owner);
    tree.show(home());
    AtkObject* app = tree.application();
    EXPECT_EQ(atk_object_get_role(app), ATK_ROLE_APPLICATION);
    ASSERT_EQ(atk_object_get_n_accessible_children(app), 1);
    AtkObject* frame = child(app, 0);
    EXPECT_EQ(atk_object_get_role(frame), ATK_ROLE_FRAME);
    EXPECT_STREQ(atk_object_get_name(frame), "Cradle");
    EXPECT_EQ(atk_object_get_parent(frame), app);
    // Three nodes, then the live label, which stands after them and is not in the semantics tree.
    ASSERT_EQ(atk_object_get_n_accessible_children(frame), 4);
    EXPECT_EQ(atk_object_get_role(child(frame, 0)), ATK_ROLE_HEADING);
    EXPECT_EQ(atk_object_get_role(child(frame, 1)), ATK_ROLE_PUSH_BUTTON);
    EXPECT_EQ(atk_object_get_index_in_parent(child(frame, 2)), 2);
    AtkObject* live = child(frame, 3);
    EXPECT_EQ(atk_object_get_role(live), ATK_ROLE_LABEL);
    tree.say("Close Cradle?");
    EXPECT_STREQ(atk_object_get_name(live), "Close Cradle?");

    int x = 0, y = 0, w = 0, h = 0;
    // Screen coordinates add the owner's window position to the node's rect: 100 + 10 and 50 + 20,
    // with the size unchanged.
    atk_component_get_extents(ATK_COMPONENT(child(frame, 1)), &x, &y, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{110, 70, 30, 40}));
}

TEST(AtkTree, AnActionIsAskedForTheNodeOfTheTreeShownNow) {
    RecordingOwner owner;
    AtkTree tree(owner);
    tree.show(home());
    SemanticsTree fewer = home();
    fewer.nodes.erase(fewer.nodes.begin() + 1); // the heading goes: Exercises is node 2
    tree.show(fewer);
    AtkObject* exercises = child(child(tree.application(), 0), 1);
    ASSERT_STREQ(atk_object_get_name(exercises), "Exercises");
    // The node allows activate and focus, but ATK is offered one action, so index 1 is out of
    // range and must not reach the owner.
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(exercises)), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(exercises), 0), "click");
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(exercises), 0));
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(exercises), 1));
    ASSERT_EQ(owner.asked.size(), 1u);
    // 2 is the place of Exercises in the shorter tree; 3, its place in the first one, would ask
    // for a node that is not there.
    EXPECT_EQ(owner.asked[0], std::make_pair(2, action_activate));
}

TEST(AtkTree, ANewTreeKeepsTheObjectsOfItsNodesAndTellsWhatChanged) {
    RecordingOwner owner;
    AtkTree tree(owner);
    tree.show(home());
    AtkObject* frame = child(tree.application(), 0);
    AtkObject* childbirth = child(frame, 1);
    AtkObject* exercises = child(frame, 2);
    // The next tree drops this node; without a reference of its own the test could read a freed
    // object when it looks for the defunct state.
    g_object_ref(exercises);
    Heard heard;
    heard.listen(frame);
    heard.listen(childbirth);

    SemanticsTree next = home();
    next.nodes[2].focused = true;
    // Same role and place as Exercises but another element, so it must get a new object, not the
    // old one renamed.
    next.nodes[3] = node(SemanticRole::button, 1, "Infertility", 7, action_activate);
    tree.show(next);

    EXPECT_EQ(child(frame, 1), childbirth) << "a node still there keeps its object";
    EXPECT_TRUE(has_state(childbirth, ATK_STATE_FOCUSED));
    EXPECT_TRUE(has_state(exercises, ATK_STATE_DEFUNCT));
    EXPECT_STREQ(atk_object_get_name(child(frame, 2)), "Infertility");
    // Exercises leaves index 2 and Infertility arrives there, and the focus is told after both.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"child Cradle 2", "child Cradle 2",
                                                     "focused Childbirth on"}));
    g_object_unref(exercises);
}

TEST(AtkTree, AHeadingTellsItsLevelAndAParagraphItsText) {
    RecordingOwner owner;
    AtkTree tree(owner);
    SemanticsTree page = home();
    page.nodes[1].level = 2;
    page.nodes.push_back(node(SemanticRole::text, 1, "Café au lait, twice a day.", 9));
    tree.show(page);
    AtkObject* frame = child(tree.application(), 0);
    AtkAttributeSet* attributes = atk_object_get_attributes(child(frame, 0));
    std::string level;
    for (GSList* a = attributes; a != nullptr; a = a->next) {
        const auto* attribute = static_cast<AtkAttribute*>(a->data);
        // Copied into a string here, because the set and its values are freed just below.
        if (std::string(attribute->name) == "level") level = attribute->value;
    }
    atk_attribute_set_free(attributes);
    EXPECT_EQ(level, "2");
    AtkObject* paragraph = child(frame, 3);
    EXPECT_EQ(atk_object_get_role(paragraph), ATK_ROLE_PARAGRAPH);
    ASSERT_TRUE(ATK_IS_TEXT(paragraph));
    // Counted in characters, not bytes: é takes two bytes in UTF-8, so the text is 27 bytes long.
    // The offsets 0 to 4 below likewise cut after the é.
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(paragraph)), 26);
    gchar* words = atk_text_get_text(ATK_TEXT(paragraph), 0, 4);
    EXPECT_STREQ(words, "Café");
    g_free(words);
    EXPECT_FALSE(ATK_IS_TEXT(child(frame, 1))) << "a button is read by its name";
}

} // namespace
} // namespace cradle
