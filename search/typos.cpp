#include "search/typos.h"

#include <algorithm>
#include <array>

namespace cradle {

namespace {

constexpr std::size_t longest_compared = 40;

bool is_ascii_word(std::string_view word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

} // namespace

std::size_t edits_allowed(std::string_view plain) {
    if (!is_ascii_word(plain) || plain.size() < 5) return 0;
    return plain.size() < 9 ? 1 : 2;
}

bool within_edits(std::string_view a, std::string_view b, std::size_t most) {
    return edits_between(a, b, most) <= most;
}

std::size_t edits_between(std::string_view a, std::string_view b, std::size_t most) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    const std::size_t over = most + 1;
    if ((n > m ? n - m : m - n) > most) return over;
    if (n > longest_compared || m > longest_compared) return a == b ? 0 : over;
    // Three rows of the optimal string alignment table: two back for a swap.
    std::array<std::size_t, longest_compared + 1> before{}, previous{}, row{};
    for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        row[0] = i;
        std::size_t row_least = row[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t d = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, before[j - 2] + 1);
            row[j] = d;
            row_least = std::min(row_least, d);
        }
        // No later row is less than this one's least.
        if (row_least > most) return over;
        before = previous;
        previous = row;
    }
    return std::min(previous[m], over);
}

} // namespace cradle
