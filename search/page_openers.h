#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cradle {

// How to open one page: the operations a reader's taps would run to reach
// it, in order, each "Component.Operation".
struct PageOpener {
    std::string page; // the page's element id
    int line = 0;     // of the text it was read from, from 0
    struct Step {
        std::string component;
        std::string operation;
    };
    std::vector<Step> steps;
};

// Something wrong with a line of the openers' text; `line` counts from 0.
struct OpenerProblem {
    int line = 0;
    std::string message;
};

// Reads one page a line, "PageId: Component.Operation Component.Operation";
// blank lines and lines starting with '#' are skipped. A malformed line is
// left out and reported in `problems`.
std::vector<PageOpener> read_openers(std::string_view text, std::vector<OpenerProblem>& problems);

} // namespace cradle
