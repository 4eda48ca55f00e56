#include <algorithm>

#include "search/page_index.h"

// The few lines a result shows of its page, with what the query found.

namespace cradle {

namespace {

// How long a snippet runs, in bytes of the page's text, and how many words
// before the first one found it may start.
constexpr std::size_t snippet_bytes = 160;
constexpr std::size_t words_before = 5;

bool is_ascii_punctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// The page's own words as Markdown shows them, line breaks as spaces.
void append_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            out += ' ';
            continue;
        }
        if (is_ascii_punctuation(c)) out += '\\';
        out += c;
    }
}

} // namespace

std::string PageIndex::snippet(const Hit& hit, const Found& found) const {
    const IndexedPage& page = pages_[hit.page];
    if (hit.section >= page.sections.size()) return {};
    const std::string& text = page.sections[hit.section].text;
    const std::vector<FoldedWord> words = split_words(text, false);
    if (words.empty()) return {};
    const auto is_found = [&](const FoldedWord& w) {
        return std::binary_search(found.words.begin(), found.words.end(), word_id(w.plain));
    };
    std::size_t first = 0;
    while (first < words.size() && !is_found(words[first])) ++first;
    if (first == words.size()) first = 0;

    // A few words before the first found, but not across a block's end.
    std::size_t from = first > words_before ? first - words_before : 0;
    const std::size_t block_start = text.rfind('\n', words[first].begin);
    if (block_start != std::string::npos) {
        while (from < first && words[from].begin < block_start) ++from;
    }
    std::size_t to = first;
    while (to + 1 < words.size() && words[to + 1].end - words[from].begin <= snippet_bytes) ++to;
    // What ends the last word, a full stop or a bracket, goes with it.
    std::size_t end = words[to].end;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
        if (to + 1 < words.size() && end >= words[to + 1].begin) break;
        ++end;
    }

    std::string out;
    const std::size_t start = words[from].begin;
    if (start > 0 && text[start - 1] != '\n') out += "\xE2\x80\xA6 ";
    std::size_t at = start;
    for (std::size_t k = from; k <= to; ++k) {
        const FoldedWord& w = words[k];
        append_escaped(out, std::string_view(text).substr(at, w.begin - at));
        const std::string_view word = std::string_view(text).substr(w.begin, w.end - w.begin);
        if (is_found(w)) {
            out += "**";
            append_escaped(out, word);
            out += "**";
        } else {
            append_escaped(out, word);
        }
        at = w.end;
    }
    append_escaped(out, std::string_view(text).substr(at, end - at));
    // Cut inside a block, not at its end.
    if (end < text.size() && text[end] != '\n') out += " \xE2\x80\xA6";
    return out;
}

} // namespace cradle
