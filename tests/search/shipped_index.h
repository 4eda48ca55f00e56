#pragma once

#include <memory>
#include <string>
#include <vector>

#include "search/page_index.h"
#include "tests/support/app_harness.h"

namespace cradle::testing {

// The index search makes over the shipped pages, with the shipped table of
// words alike, as the search layer makes it.
struct ShippedIndex {
    std::unique_ptr<AppHarness> app = AppHarness::shipped();
    std::vector<std::string> ids; // each page's element id, by index
    std::unique_ptr<PageIndex> index;

    ShippedIndex();
    // The shipped table's text, as the loader read it.
    std::string words_alike() const;
    // The first hit's page id and heading, or "" when nothing is found.
    std::string first_page(std::string_view query) const;
    std::string first_heading(std::string_view query) const;
};

} // namespace cradle::testing
