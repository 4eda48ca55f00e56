/*
 * Copies the scene description into a flat vector whose indices serve as handles, as parent and
 * child links and as the values of both lookup maps. Whether an element is active is worked out on
 * demand by walking up its parents. Destroying marks slots dead without removing them, so indices
 * never shift.
 */
#include "runtime/scene/scene_graph.h"

namespace cradle {

SceneGraph::SceneGraph(const SceneDescription& scene) {
    elements_.reserve(scene.elements.size());
    for (std::size_t i = 0; i < scene.elements.size(); ++i) {
        const ElementDescription& d = scene.elements[i];
        Element e;
        e.id = d.id;
        e.parent = d.parent == ElementDescription::no_parent ? ElementHandle::none
                                                             : static_cast<std::uint32_t>(d.parent);
        for (std::size_t child : d.children)
            e.children.push_back(static_cast<std::uint32_t>(child));
        e.tags = d.tags;
        e.own_flag = d.shown;
        const auto index = static_cast<std::uint32_t>(i);
        // emplace leaves an existing entry alone, so a repeated id would keep finding its first
        // element.
        by_id_.emplace(d.id, index);
        for (const std::string& tag : d.tags) by_tag_[tag].push_back(index);
        elements_.push_back(std::move(e));
    }
}

void SceneGraph::set_text(ElementHandle h, std::string_view text,
                          const PageContent::Reader* reader) {
    auto [it, added] = changed_.try_emplace(h.index);
    ChangedText& changed = it->second;
    // A fresh entry's text is empty, so without `added` a first change to empty words would be
    // lost.
    if (!added && changed.text == text) return;
    changed.text = std::string(text);
    changed.is_page = reader != nullptr;
    if (reader != nullptr) changed.page = PageContent(changed.text, *reader);
    // Versions and revisions share one counter, so a new version is never one
    // an earlier layout saw.
    changed.version = ++revision_;
}

ElementHandle SceneGraph::find(std::string_view id) const {
    auto it = by_id_.find(id);
    if (it == by_id_.end()) return {};
    return {it->second};
}

bool SceneGraph::is_active(ElementHandle h) const {
    if (!exists(h)) return false;
    // For "Screen/HomeMenu/Title" this tests Title, HomeMenu, then Screen. Only `h` is checked for
    // being destroyed, because destroy() marks the whole subtree.
    for (std::uint32_t i = h.index; i != ElementHandle::none; i = elements_[i].parent) {
        if (!elements_[i].own_flag) return false;
    }
    return true;
}

ElementHandle SceneGraph::first_active_with_tag(std::string_view tag) const {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return {};
    for (std::uint32_t index : it->second) {
        if (is_active({index})) return {index};
    }
    return {};
}

void SceneGraph::destroy(ElementHandle h) {
    if (!exists(h)) return;
    // Raised once for the whole subtree, and not when the element was already gone.
    ++revision_;
    // Depth-first with our own stack: trees from scene files can be deep.
    std::vector<std::uint32_t> pending{h.index};
    while (!pending.empty()) {
        const std::uint32_t i = pending.back();
        pending.pop_back();
        elements_[i].destroyed = true;
        for (std::uint32_t child : elements_[i].children) pending.push_back(child);
    }
}

} // namespace cradle
