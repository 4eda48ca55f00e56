#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/registration.h"
#include "runtime/scene/element_types.h"
#include "runtime/scene/page_content.h"
#include "runtime/scene/source_position.h"
#include "runtime/scene/style.h"
#include "runtime/scene/week_sizes.h"

namespace cradle {

// The screens as read from the scene file, checked and resolved: every id
// named here exists, every field and operation belongs to its component type.

struct OperationBinding {
    std::size_t component = 0; // index into SceneDescription::components
    std::string operation;
    ComponentType::Operation call = nullptr;
    SourcePosition position;
};

// What a screen reader is told of an element beyond what its kind says
// (runtime/semantics/): the scene's `role`, `level` and `label` keys.
struct ReaderHint {
    enum class Role {
        automatic,    // as its kind says: a button, a text, a page, a field...
        none,         // not told at all (a scrim a tap outside a dialog lands on)
        heading,      // a text that heads what follows it
        region,       // a named part of the screen: a bar, the page
        dialog,       // a layer over the screen that asks something
        alert_dialog, // one that asks before something that cannot be undone
    };
    Role role = Role::automatic;
    int level = 0;     // a heading's, 1 to 6; 2 unless the scene says
    std::string label; // said in place of the element's words
};

struct ElementDescription {
    static constexpr std::size_t no_parent = static_cast<std::size_t>(-1);

    std::string id;
    std::string type;
    ElementKind kind = ElementKind::panel; // the type resolved; a panel's if unknown
    std::string path;                      // ids from the root down, "Screen/HomeMenu/Title"
    std::size_t parent = no_parent;
    std::vector<std::size_t> children;
    bool shown = true;
    std::vector<std::string> tags;
    std::string text;
    std::string content_file; // as written, relative to the screens folder
    // Whether a long page opens with its list of sections; `contents: no`
    // for a page that has its own way to its sections.
    bool contents = true;
    // A richtext page's document; read at load or when first laid out.
    PageContent content;
    std::vector<OperationBinding> taps;
    // Place and look; picture paths resolved inside the screens folder.
    Style style;
    // The element named by the style's chosen_when, or no_parent for none.
    std::size_t chosen_when = no_parent;
    // The element named by the style's width_of, or no_parent for none.
    std::size_t width_of = no_parent;
    ReaderHint reader;
    // The control the back key taps while this element is shown (a layer's
    // Close), or no_parent for none.
    std::size_t back = no_parent;
    // The scroll view, or the element holding the scroll views, whose
    // reading slides this element out of the window: scrolling one down
    // moves it away, any scroll up brings it back. no_parent for none.
    std::size_t slides_away = no_parent;
    SourcePosition position;
};

struct ReferenceSetting {
    const ComponentType::ReferenceField* field = nullptr;
    std::size_t element = 0;
    SourcePosition position;
};

struct ValueSetting {
    const ComponentType::ValueField* field = nullptr;
    std::string text;
    SourcePosition position;
    // For a value read from a file, the file as problems name it.
    std::string file;
};

struct ComponentDescription {
    std::string id;
    const ComponentType* type = nullptr;
    std::size_t element = 0;
    std::vector<ReferenceSetting> references;
    std::vector<ValueSetting> values;
    SourcePosition position;

    const ReferenceSetting* find_reference(const ComponentType::ReferenceField& field) const {
        for (const ReferenceSetting& r : references) {
            if (r.field == &field) return &r;
        }
        return nullptr;
    }
};

// One colour of the dark look: what is drawn, in the dark theme, where the
// scene says `light`. Both are opaque; a light colour written with an
// opacity keeps it in the dark.
struct DarkColor {
    Color light;
    Color dark;
};

struct SceneDescription {
    std::string file;
    // The scene's `dark` section: every colour it uses, and the page's and
    // the default text's, each with its dark one. Empty when the scene has
    // no dark look; the dark theme then draws the light colours.
    std::vector<DarkColor> dark;
    // In document order: depth-first, as written.
    std::vector<ElementDescription> elements;
    // In the order the scene file lists them, which is the start-up order.
    std::vector<ComponentDescription> components;
    // Reads Markdown a component gives a page while the app runs; none in a
    // scene made without the loader, where such words stay unread.
    PageContent::Reader markdown_reader;
    // The week pages' table of the baby's size (the scene's `week_sizes`),
    // each figure a placeholder the pages show; empty without one.
    std::vector<SizeFigure> size_figures;
    std::string size_table; // the file it was read from
};

} // namespace cradle
