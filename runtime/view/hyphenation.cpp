#include "runtime/view/hyphenation.h"

#include <hyphen.h>

#include <cstdlib>
#include <string>

namespace cradle {

namespace {

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Read once, on first use, and kept for the run: the patterns are read-only
// once loaded, so every layout shares them.
HyphenDict* patterns() {
    static HyphenDict* const dict = hnj_hyphen_load(hyphen_patterns_file());
    return dict;
}

} // namespace

const char* hyphen_patterns_file() { return CRADLE_HYPHEN_PATTERNS; }

namespace {

// libhyphen's points in `letters`, ASCII letters only, as offsets into it.
std::vector<std::size_t> pattern_points(std::string_view letters) {
    // The patterns' own minimums: two letters before a break, three after.
    constexpr std::size_t left_min = 2, right_min = 3;
    HyphenDict* dict = patterns();
    if (dict == nullptr || letters.size() < left_min + right_min) return {};
    std::string lower;
    for (const char c : letters)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::vector<char> marks(lower.size() + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const int n = static_cast<int>(lower.size());
    const int failed = hnj_hyphen_hyphenate3(dict, lower.c_str(), n, marks.data(), nullptr, &rep,
                                             &pos, &cut, left_min, right_min, left_min, right_min);
    std::vector<std::size_t> points;
    // A replacing break (a spelling that changes at the break) is not one
    // English patterns have; such a word is left whole.
    if (failed == 0 && rep == nullptr) {
        for (std::size_t i = left_min - 1; i + right_min < lower.size(); ++i) {
            if ((marks[i] - '0') % 2 == 1) points.push_back(i + 1);
        }
    }
    if (rep != nullptr) {
        for (int i = 0; i < n; ++i) std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    return points;
}

} // namespace

std::vector<std::size_t> hyphen_points(std::string_view word) {
    std::size_t begin = 0, end = word.size();
    while (begin < end && !ascii_letter(word[begin])) ++begin;
    while (end > begin && !ascii_letter(word[end - 1])) --end;
    // Each part between the word's own hyphens by the patterns, and a break
    // after each of those hyphens, where no second one is drawn.
    std::vector<std::size_t> points;
    std::size_t part = begin;
    for (std::size_t i = begin; i <= end; ++i) {
        if (i < end && word[i] != '-') {
            if (!ascii_letter(word[i])) return {};
            continue;
        }
        for (std::size_t p : pattern_points(word.substr(part, i - part)))
            points.push_back(part + p);
        if (i < end) points.push_back(i + 1);
        part = i + 1;
    }
    return points;
}

} // namespace cradle
