#include "runtime/view/page_links.h"

namespace cradle {

const LinkMark* link_mark(const Layout& layout, PageLink link) {
    if (link.page >= layout.size()) return nullptr;
    const Layout::Placed& placed = layout.at(link.page);
    if (!placed.visible || placed.text == nullptr || link.index >= placed.text->links.size())
        return nullptr;
    return &placed.text->links[link.index];
}

Rect link_rect(const Layout& layout, PageLink link) {
    const LinkMark* mark = link_mark(layout, link);
    if (mark == nullptr) return {};
    const Rect content = layout.at(link.page).content;
    return {content.x + mark->x, content.y + mark->y, mark->width, mark->height};
}

std::vector<PageLink> links_of(const Layout& layout, std::uint32_t page) {
    std::vector<PageLink> out;
    for (std::size_t i = 0; link_mark(layout, {page, i}) != nullptr; ++i) out.push_back({page, i});
    return out;
}

} // namespace cradle
