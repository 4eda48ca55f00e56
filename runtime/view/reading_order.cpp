#include "runtime/view/reading_order.h"

#include <algorithm>

namespace cradle {

void reading_order(std::vector<std::pair<std::uint32_t, Rect>>& items) {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x;
    });
    for (std::size_t start = 0; start < items.size();) {
        const Rect& first = items[start].second;
        std::size_t end = start + 1;
        while (end < items.size() && items[end].second.y + items[end].second.h / 2 < first.bottom())
            ++end;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
        start = end;
    }
}

} // namespace cradle
