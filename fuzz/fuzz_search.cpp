// Feeds arbitrary text to search: the first line is a query, the rest a page
// (lines starting "#" its headings). Building the index, searching and
// making snippets may find nothing, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/page_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\n');
    const std::string_view query = input.substr(0, first);
    cradle::IndexedPage page;
    page.title = std::string(query.substr(0, query.size() / 2));
    page.sections.push_back({});
    if (first != std::string_view::npos) {
        std::string_view rest = input.substr(first + 1);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.front() == '#')
                page.sections.push_back({std::string(line.substr(1)), {}});
            else
                page.sections.back().text.append(line).append("\n");
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }
    const cradle::PageIndex index({page, page});
    for (const cradle::PageIndex::Hit& hit : index.search(query)) index.snippet(hit, query);
    return 0;
}
