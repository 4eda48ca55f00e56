#include "runtime/semantics/page_semantics.h"

#include <utility>

namespace cradle {

namespace {

bool is_item(const RichBlock& block) {
    return block.kind == RichBlock::Kind::bullet_item ||
           block.kind == RichBlock::Kind::numbered_item;
}

// The block's runs with the words placeholders stand for now.
std::vector<TextSpan> filled(const RichBlock& block, const PlaceholderWords& words) {
    std::vector<TextSpan> spans = block.spans;
    for (TextSpan& span : spans) {
        if (span.fill.empty()) continue;
        if (const std::string* given = words.find(span.fill)) span.text = *given;
    }
    return spans;
}

bool links_to_heading(const RichBlock& block) {
    for (const TextSpan& span : block.spans)
        if (!span.target.empty()) return true;
    return false;
}

// The link inside `item`, the page's link number `index`.
SemanticNode link_node(const SemanticNode& item, const Layout::Placed& placed, std::size_t index,
                       bool focused) {
    const LinkMark& to = placed.text->links[index];
    SemanticNode link = item;
    link.role = SemanticRole::link;
    link.level = 0;
    link.depth = item.depth + 1;
    link.link = static_cast<int>(index);
    link.rect = {placed.content.x + to.x, placed.content.y + to.y, to.width, to.height};
    link.actions = action_activate | action_focus;
    link.focused = focused;
    return link;
}

std::string plain(const std::vector<TextSpan>& spans) {
    std::string text;
    for (const TextSpan& span : spans) text += span.text;
    return text;
}

} // namespace

void describe_page(const RichDocument& document, const Layout::Placed& placed,
                   const PlaceholderWords& words, std::uint32_t element, int depth,
                   SemanticsTree& out, std::optional<std::size_t> focused_link) {
    if (placed.text == nullptr) return;
    // The layout marks the links in block order, as they are met here.
    std::size_t links = 0;
    // The lists open around the block now, outermost first: the depth of
    // the list node and that of its last item.
    struct Open {
        int list_depth;
        int node_depth;
    };
    std::vector<Open> open;
    for (const BlockMark& mark : placed.text->blocks) {
        if (mark.block >= document.blocks.size()) continue;
        const RichBlock& block = document.blocks[mark.block];
        SemanticNode node;
        node.element = element;
        node.block = static_cast<int>(mark.block);
        node.rect = {placed.content.x + mark.x, placed.content.y + mark.y, mark.width, mark.height};
        node.spans = filled(block, words);
        node.name = plain(node.spans);
        if (node.name.empty()) continue;
        const int within = is_item(block) ? block.list_depth : 0;
        while (!open.empty() && open.back().list_depth > within) open.pop_back();
        if (is_item(block) && !block.continues_item) {
            if (open.empty() || open.back().list_depth < within) {
                // A list inside an item is that item's; a first list is the page's.
                SemanticNode list;
                list.role = SemanticRole::list;
                list.element = element;
                list.block = node.block; // where it begins
                list.depth = open.empty() ? depth : open.back().node_depth + 2;
                list.rect = node.rect;
                out.nodes.push_back(std::move(list));
                open.push_back({within, out.nodes.back().depth});
            }
            node.role = SemanticRole::list_item;
            node.depth = open.back().node_depth + 1;
        } else if (is_item(block)) {
            // A later paragraph of the item: text inside it.
            node.role = SemanticRole::text;
            node.depth = open.empty() ? depth : open.back().node_depth + 2;
        } else {
            open.clear();
            node.role =
                block.kind == RichBlock::Kind::heading ? SemanticRole::heading : SemanticRole::text;
            node.level = block.kind == RichBlock::Kind::heading ? block.level : 0;
            node.depth = depth;
        }
        const bool is_link = links_to_heading(block) && links < placed.text->links.size();
        out.nodes.push_back(std::move(node));
        if (!is_link) continue;
        out.nodes.push_back(link_node(out.nodes.back(), placed, links, focused_link == links));
        ++links;
    }
}

} // namespace cradle
