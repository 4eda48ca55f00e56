#include "runtime/semantics/semantic_node.h"

namespace cradle {

std::string_view role_name(SemanticRole role) {
    switch (role) {
    case SemanticRole::screen: return "screen";
    case SemanticRole::region: return "region";
    case SemanticRole::dialog: return "dialog";
    case SemanticRole::alert_dialog: return "alertdialog";
    case SemanticRole::heading: return "heading";
    case SemanticRole::text: return "text";
    case SemanticRole::list: return "list";
    case SemanticRole::list_item: return "listitem";
    case SemanticRole::link: return "link";
    case SemanticRole::button: return "button";
    case SemanticRole::toggle: return "toggle";
    case SemanticRole::text_field: return "textfield";
    case SemanticRole::image: return "image";
    case SemanticRole::scroll_region: return "scrollregion";
    }
    return "text";
}

int SemanticsTree::find_element(std::uint32_t element) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].element == element) return static_cast<int>(i);
    return -1;
}

int SemanticsTree::find_named(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name && (nodes[i].actions & action_activate) != 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace cradle
