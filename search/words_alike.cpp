#include "search/words_alike.h"

#include <algorithm>

#include "platform/utf8.h"
#include "search/stop_words.h"

namespace cradle {

namespace {

std::string_view trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool is_utf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        const std::size_t length = decode_utf8(text, at, cp);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool same_word(const FoldedWord& a, const FoldedWord& b) {
    return a.plain == b.plain || a.stem == b.stem;
}

std::string quoted(std::string_view saying) { return "'" + std::string(saying) + "'"; }

// Where each saying was first written, to name an earlier row.
struct Written {
    WordsAlike::Saying saying;
    std::string text;
    int line = 0;
};

class TableReader {
public:
    explicit TableReader(std::vector<WordsAlikeProblem>& problems) : problems_(problems) {}

    void read_line(std::string_view line, int number, WordsAlike& table);

private:
    // The row's sayings, or nothing when the row is broken.
    std::optional<std::vector<Written>> sayings(std::string_view line, int number);
    bool fail(int line, std::string message) {
        problems_.push_back({line, std::move(message)});
        return false;
    }

    std::vector<WordsAlikeProblem>& problems_;
    std::vector<Written> written_;
};

std::optional<std::vector<Written>> TableReader::sayings(std::string_view line, int number) {
    std::vector<Written> row;
    std::size_t from = 0;
    while (from <= line.size()) {
        const std::size_t comma = std::min(line.find(',', from), line.size());
        const std::string_view text = trimmed(line.substr(from, comma - from));
        from = comma + 1;
        if (text.empty()) {
            fail(number, "an empty saying: each saying between commas needs a word");
            return std::nullopt;
        }
        Written w{split_words(text), std::string(text), number};
        if (w.saying.empty()) {
            fail(number, quoted(text) + " has no letters or digits");
            return std::nullopt;
        }
        for (const FoldedWord& word : w.saying) {
            if (is_stop_word(word.plain)) {
                fail(number, quoted(text) + " holds '" + word.plain +
                                 "', a word search leaves out of every query");
                return std::nullopt;
            }
        }
        for (const Written& earlier : row) {
            if (same_saying(earlier.saying, w.saying)) {
                fail(number,
                     quoted(text) + " is in this row twice (as " + quoted(earlier.text) + ")");
                return std::nullopt;
            }
        }
        row.push_back(std::move(w));
    }
    if (row.size() < 2) {
        fail(number, "a row holds two or more sayings between commas; " + quoted(row[0].text) +
                         " is alone");
        return std::nullopt;
    }
    return row;
}

void TableReader::read_line(std::string_view raw, int number, WordsAlike& table) {
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#') return;
    if (!is_utf8(line)) {
        fail(number, "the line is not UTF-8 text");
        return;
    }
    std::optional<std::vector<Written>> row = sayings(line, number);
    if (!row) return;
    // A saying in two rows would make those rows one: a contradiction, or
    // a row that belongs with the other.
    for (const Written& w : *row) {
        for (const Written& earlier : written_) {
            if (same_saying(earlier.saying, w.saying)) {
                fail(number, quoted(w.text) + " is already in the row on line " +
                                 std::to_string(earlier.line + 1) + " (as " + quoted(earlier.text) +
                                 "); a saying belongs to one row, so join the two");
                return;
            }
        }
    }
    std::vector<WordsAlike::Saying> kept;
    for (Written& w : *row) {
        kept.push_back(w.saying);
        written_.push_back(std::move(w));
    }
    table.add_row(std::move(kept));
}

} // namespace

bool same_saying(const WordsAlike::Saying& a, const WordsAlike::Saying& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_word);
}

void WordsAlike::add_row(std::vector<Saying> row) { rows_.push_back(std::move(row)); }

std::optional<WordsAlike::Match> WordsAlike::match_at(const std::vector<FoldedWord>& words,
                                                      std::size_t at) const {
    std::optional<Match> best;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (const Saying& saying : rows_[r]) {
            const std::size_t n = saying.size();
            if (at + n > words.size() || (best && best->length >= n)) continue;
            if (std::equal(saying.begin(), saying.end(), words.begin() + static_cast<long>(at),
                           same_word))
                best = Match{r, n};
        }
    }
    return best;
}

WordsAlike read_words_alike(std::string_view text, std::vector<WordsAlikeProblem>& problems) {
    WordsAlike table;
    TableReader reader(problems);
    int number = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        reader.read_line(text.substr(from, end - from), number, table);
        from = end + 1;
        ++number;
    }
    return table;
}

} // namespace cradle
