#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.h"
#include "runtime/scene/scene_description.h"

namespace cradle {

// The live elements: their own flags, tags and tree, in document order.
// Handles stay valid for the graph's life: a destroyed element keeps its
// slot, marked dead, so an old reference can tell it is gone.
class SceneGraph {
public:
    struct Element {
        std::string id;
        std::uint32_t parent = ElementHandle::none;
        std::vector<std::uint32_t> children;
        std::vector<std::string> tags;
        bool own_flag = true;
        bool destroyed = false;
    };

    explicit SceneGraph(const SceneDescription& scene);

    std::size_t size() const { return elements_.size(); }
    const Element& at(ElementHandle h) const { return elements_[h.index]; }

    // The element written with `id`, destroyed or not; none if no such id.
    ElementHandle find(std::string_view id) const;
    bool exists(ElementHandle h) const {
        return h.index < elements_.size() && !elements_[h.index].destroyed;
    }
    // The element's own flag and every ancestor's flag are set.
    bool is_active(ElementHandle h) const;
    void set_flag(ElementHandle h, bool on) {
        if (elements_[h.index].own_flag == on) return;
        elements_[h.index].own_flag = on;
        ++revision_;
    }
    // Changes whenever a flag changes or something is destroyed, so a view
    // knows when to lay out again.
    std::uint64_t revision() const { return revision_; }
    // The first active element bearing `tag`, in document order, or none.
    ElementHandle first_active_with_tag(std::string_view tag) const;
    // Destroys `h` and everything beneath it.
    void destroy(ElementHandle h);

private:
    // Lets the maps be searched with a string_view, without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    std::vector<Element> elements_;
    std::uint64_t revision_ = 0;
    ByName<std::uint32_t> by_id_;
    // For each tag, its bearers in document order, so a lookup visits only them.
    ByName<std::vector<std::uint32_t>> by_tag_;
};

} // namespace cradle
