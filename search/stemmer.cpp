#include "search/stemmer.h"

#include <libstemmer.h>

#include <memory>

namespace cradle {

namespace {

struct StemmerDeleter {
    void operator()(sb_stemmer* s) const { sb_stemmer_delete(s); }
};

// A stemmer keeps the word it is working on, so each thread has its own:
// the index may be built on one thread while another searches.
sb_stemmer* thread_stemmer() {
    thread_local const std::unique_ptr<sb_stemmer, StemmerDeleter> stemmer(
        sb_stemmer_new("english", "UTF_8"));
    return stemmer.get();
}

bool is_latin_word(std::string_view word) {
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

std::string english_stem(std::string_view plain) {
    // Short words are left whole: the stemmer would take "was" to "wa".
    if (plain.size() <= 3 || !is_latin_word(plain)) return std::string(plain);
    sb_stemmer* stemmer = thread_stemmer();
    if (stemmer == nullptr) return std::string(plain); // out of memory: match whole words
    const sb_symbol* stem = sb_stemmer_stem(
        stemmer, reinterpret_cast<const sb_symbol*>(plain.data()), static_cast<int>(plain.size()));
    if (stem == nullptr) return std::string(plain);
    return std::string(reinterpret_cast<const char*>(stem),
                       static_cast<std::size_t>(sb_stemmer_length(stemmer)));
}

} // namespace cradle
