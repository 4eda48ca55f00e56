#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/registration.h"
#include "runtime/scene/scene_description.h"
#include "runtime/scene/source_position.h"

namespace cradle {

// A scene as the parse step leaves it: every element and component read,
// with the names they give each other still names. The bind step turns
// them into indices; the pages step reads the content files.

// A tap written as "Component.Operation".
struct NamedTap {
    std::size_t element = 0;
    std::string component;
    std::string operation;
    SourcePosition position;
};

// A component's reference field naming the element it is filled with.
struct NamedReference {
    std::size_t component = 0;
    const ComponentType::ReferenceField* field = nullptr;
    std::string element;
    SourcePosition position;
};

// The element a component is attached to.
struct NamedAttachment {
    std::size_t component = 0;
    std::string element;
    SourcePosition position;
};

// The element an element's chosen_when (or width_of, back or slides_away)
// names.
struct NamedChoice {
    enum class Key {
        chosen_when,
        width_of,
        back,        // the control the back key taps
        slides_away, // the view whose reading slides the element away
    };
    std::size_t element = 0;
    std::string chosen_when;
    Key key = Key::chosen_when;
    SourcePosition position; // of the key that set it, in a style or the element
};

// An element's content file, whose path is its `content_file`.
struct PageRequest {
    std::size_t element = 0;
    SourcePosition position;
};

struct DraftScene {
    SceneDescription scene;
    // Each element id read, malformed ones included, to the first element
    // that has it; each well-formed component id to its component.
    std::unordered_map<std::string, std::size_t> element_index;
    std::unordered_map<std::string, std::size_t> component_index;
    std::vector<NamedTap> taps;
    std::vector<NamedReference> references;
    std::vector<NamedAttachment> attachments;
    std::vector<NamedChoice> choices;
    std::vector<PageRequest> pages;
    // Where the file's mapping of sections begins, and whether it has one
    // for components.
    SourcePosition top;
    bool has_components_section = false;
};

} // namespace cradle
