#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/view/layout.h"
#include "runtime/view/rect.h"

namespace cradle {

// One of a laid-out Markdown page's links to its own headings: the page's
// element and the link's place in its text block's `links`.
struct PageLink {
    std::uint32_t page = 0;
    std::size_t index = 0;
    bool operator==(const PageLink&) const = default;
};

// The link's mark, or null when the page is not laid out or has no such link.
const LinkMark* link_mark(const Layout& layout, PageLink link);
// Where the link's words are now, in units, scroll offsets applied; empty
// when there is no such link.
Rect link_rect(const Layout& layout, PageLink link);
// The links of `page` as it is laid out now, in order.
std::vector<PageLink> links_of(const Layout& layout, std::uint32_t page);

} // namespace cradle
