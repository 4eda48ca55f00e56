#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_harness.h"

namespace cradle::testing {

// The search layer's screens, which a script cannot reach since it cannot
// type: opened from a screen of the app, with a query typed into its field
// (none for the layer as it opens).
struct SearchScreen {
    std::string name;
    std::string script; // from launch to the open layer
    std::string query;
};

inline std::vector<SearchScreen> search_screens() {
    const std::string home = "ads fill no\nframe\ntap HomeSearchButton\nframe\n";
    const std::string topic =
        "ads fill no\nframe\ntap Topic_ChildBirth\ntap CategoriesSearchButton\nframe\n";
    return {
        {"search", home, ""},
        {"search-eight-results", home, "baby"},
        {"search-one-result", topic, "cafe"},
        {"search-nothing-found", topic, "xyzzy pram"},
    };
}

// The shipped app on one of those screens.
inline std::unique_ptr<AppHarness> shipped_searching(const SearchScreen& screen) {
    auto app = AppHarness::shipped_at({screen.name, screen.script});
    if (!screen.query.empty()) {
        app->runtime().edit(app->runtime().graph().find("SearchField"), screen.query);
        app->frame();
    }
    return app;
}

} // namespace cradle::testing
