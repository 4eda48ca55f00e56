/*
 * Parses the text that says how pages are reached into PageOpener records, in one pass and a line
 * at a time. A line that is neither blank nor a comment yields a whole opener or is dropped with
 * one OpenerProblem. Reading then goes on with the next line, so a single call reports the bad
 * lines together. Whether the names exist isn't checked here.
 */
#include "search/page_openers.h"

namespace cradle {

namespace {

std::string_view trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

std::vector<PageOpener> read_openers(std::string_view text, std::vector<OpenerProblem>& problems) {
    std::vector<PageOpener> openers;
    int line_number = 0;
    // With `<=`, the text after a final line break is read as one more, blank line; `at` then
    // becomes size() + 1 and ends the loop. The count goes up in the loop header, so that a
    // skipped line counts too.
    for (std::size_t at = 0; at <= text.size(); ++line_number) {
        std::size_t stop = text.find('\n', at);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = trim(text.substr(at, stop - at));
        at = stop + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            problems.push_back({line_number, "expected 'PageId: Component.Operation ...', not '" +
                                                 std::string(line) + "'"});
            continue;
        }
        PageOpener opener;
        opener.line = line_number;
        opener.page = std::string(trim(line.substr(0, colon)));
        std::string_view rest = line.substr(colon + 1);
        if (opener.page.empty()) {
            problems.push_back({line_number, "a line names no page before its ':'"});
            continue;
        }
        bool good = true;
        while (good) {
            rest = trim(rest);
            if (rest.empty()) break;
            const std::size_t space = rest.find_first_of(" \t");
            const std::string_view step = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
            const std::size_t dot = step.find('.');
            // The first dot divides the step, so "A.b.c" is component "A" and operation "b.c";
            // "open", ".open" and "Tabs." are refused.
            if (dot == std::string_view::npos || dot == 0 || dot + 1 == step.size()) {
                problems.push_back(
                    {line_number, "'" + std::string(step) + "' is not Component.Operation"});
                good = false;
                break;
            }
            opener.steps.push_back(
                {std::string(step.substr(0, dot)), std::string(step.substr(dot + 1))});
        }
        if (!good) continue;
        if (opener.steps.empty()) {
            problems.push_back({line_number, "page '" + opener.page + "' has no operations"});
            continue;
        }
        openers.push_back(std::move(opener));
    }
    return openers;
}

} // namespace cradle
