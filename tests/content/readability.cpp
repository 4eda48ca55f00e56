#include "tests/content/readability.h"

#include <cctype>
#include <regex>
#include <sstream>
#include <vector>

namespace cradle::testing {

namespace {

bool has_letter(const std::string& s) {
    for (char c : s) {
        if (std::isalpha(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> sentences_of(const std::string& md) {
    static const std::regex code("`[^`]*`");
    static const std::regex image(R"(!\[[^\]]*\]\([^)]*\))");
    static const std::regex link(R"(\[([^\]]*)\]\([^)]*\))");
    static const std::regex marker(R"(^\s{0,3}(#{1,6}|[-*+]|\d+[.)]|>)\s+)");
    static const std::regex emphasis("[*_~|]");
    static const std::regex rule("[-=: ]+");
    static const std::regex ends(R"([.!?:;]$)");

    std::vector<std::string> parts;
    std::istringstream in(md);
    for (std::string line; std::getline(in, line);) {
        line = std::regex_replace(line, code, " ");
        line = std::regex_replace(line, image, " ");
        line = std::regex_replace(line, link, "$1");
        line = std::regex_replace(line, marker, "", std::regex_constants::format_first_only);
        line = trim(std::regex_replace(line, emphasis, " "));
        if (line.empty() || std::regex_match(line, rule)) {
            parts.push_back("\n");
            continue;
        }
        parts.push_back(std::regex_search(line, ends) ? line : line + ".");
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? " " : "") + parts[i];

    // Split after . ! or ? followed by white space, and at every line break.
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        const bool space = std::isspace(static_cast<unsigned char>(text[i])) != 0;
        if (space && i > 0 && (text[i - 1] == '.' || text[i - 1] == '!' || text[i - 1] == '?')) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            out.push_back(current);
            current.clear();
        } else if (text[i] == '\n') {
            ++i;
            out.push_back(current);
            current.clear();
        } else {
            current += text[i++];
        }
    }
    out.push_back(current);
    std::vector<std::string> kept;
    for (const std::string& s : out) {
        if (has_letter(s)) kept.push_back(s);
    }
    return kept;
}

int syllables(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word.size() <= 3) return 1;
    static const std::regex ending("(?:[^laeiouy]es|ed|[^laeiouy]e)$");
    static const std::regex leading_y("^y");
    static const std::regex vowels("[aeiouy]{1,2}");
    word = std::regex_replace(word, ending, "");
    word = std::regex_replace(word, leading_y, "");
    const auto count = std::distance(std::sregex_iterator(word.begin(), word.end(), vowels),
                                     std::sregex_iterator());
    return std::max(1, static_cast<int>(count));
}

} // namespace

Readability measure_readability(const std::string& markdown) {
    static const std::regex word_pattern("[A-Za-z][A-Za-z'-]*");
    Readability r;
    const std::vector<std::string> sentences = sentences_of(markdown);
    int syllable_count = 0;
    for (const std::string& s : sentences) {
        for (auto it = std::sregex_iterator(s.begin(), s.end(), word_pattern);
             it != std::sregex_iterator(); ++it) {
            ++r.words;
            syllable_count += syllables(it->str());
        }
    }
    r.sentences = static_cast<int>(sentences.size());
    if (r.words == 0 || r.sentences == 0) return r;
    r.grade = 0.39 * r.words / r.sentences + 11.8 * syllable_count / r.words - 15.59;
    return r;
}

} // namespace cradle::testing
