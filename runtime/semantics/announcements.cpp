#include "runtime/semantics/announcements.h"

#include <algorithm>

namespace cradle {

namespace {

bool announced(const SceneDescription& scene, std::uint32_t element) {
    if (element >= scene.elements.size()) return false;
    const auto& tags = scene.elements[element].tags;
    return std::find(tags.begin(), tags.end(), "announce") != tags.end();
}

const SemanticNode* same_in(const SemanticsTree& tree, const SemanticNode& node) {
    for (const SemanticNode& n : tree.nodes)
        if (n.element == node.element && n.role == node.role && n.block == node.block) return &n;
    return nullptr;
}

} // namespace

std::vector<std::string> announcements(const SemanticsTree& before, const SemanticsTree& after,
                                       const SceneDescription& scene) {
    std::vector<std::string> said;
    for (const SemanticNode& node : after.nodes) {
        const SemanticNode* was = same_in(before, node);
        const bool dialog =
            node.role == SemanticRole::dialog || node.role == SemanticRole::alert_dialog;
        if (dialog && was == nullptr && !node.name.empty()) said.push_back(node.name);
        if (!dialog && announced(scene, node.element) && !node.name.empty() &&
            (was == nullptr || was->name != node.name))
            said.push_back(node.name);
    }
    return said;
}

} // namespace cradle
