#include "runtime/view/graphemes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/utf8.h"

namespace cradle {

namespace {

// What a code point does to the characters around it (UAX #29's
// Grapheme_Cluster_Break, with Extend and SpacingMark told apart only where
// it matters here).
enum class Kind : std::uint8_t {
    other,
    cr,
    lf,
    control, // a character of its own: a break before and after
    mark,    // a combining mark (general category M): joins what is before it, and is drawn on it
    extend,  // joins what is before it and draws nothing of its own: selectors, skin tones, tags
    zwj,
    regional,
    hangul_l,
    hangul_v,
    hangul_t,
    hangul_lv,
    hangul_lvt,
};

struct Range {
    char32_t first, last;
};

// Combining marks (Mn, Me and Mc) of the blocks and scripts readers meet: the
// general diacritics, Cyrillic, Hebrew, Arabic, Syriac, the Indic scripts,
// Thai, Lao, Tibetan, Myanmar, Ethiopic, Khmer, the kana voicing marks and
// the half marks. Scripts further afield (Mongolian, Balinese, the historic
// ones) are not listed: their marks are each a character of their own here.
// clang-format off
constexpr Range marks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0981, 0x0983}, {0x09BC, 0x09BC}, {0x09BE, 0x09C4}, {0x09C7, 0x09C8},
    {0x09CB, 0x09CD}, {0x09D7, 0x09D7}, {0x09E2, 0x09E3}, {0x09FE, 0x09FE}, {0x0A01, 0x0A03},
    {0x0A3C, 0x0A3C}, {0x0A3E, 0x0A42}, {0x0A47, 0x0A48}, {0x0A4B, 0x0A4D}, {0x0A51, 0x0A51},
    {0x0A70, 0x0A71}, {0x0A75, 0x0A75}, {0x0A81, 0x0A83}, {0x0ABC, 0x0ABC}, {0x0ABE, 0x0AC5},
    {0x0AC7, 0x0AC9}, {0x0ACB, 0x0ACD}, {0x0AE2, 0x0AE3}, {0x0AFA, 0x0AFF}, {0x0B01, 0x0B03},
    {0x0B3C, 0x0B3C}, {0x0B3E, 0x0B44}, {0x0B47, 0x0B48}, {0x0B4B, 0x0B4D}, {0x0B55, 0x0B57},
    {0x0B62, 0x0B63}, {0x0B82, 0x0B82}, {0x0BBE, 0x0BC2}, {0x0BC6, 0x0BC8}, {0x0BCA, 0x0BCD},
    {0x0BD7, 0x0BD7}, {0x0C00, 0x0C04}, {0x0C3C, 0x0C3C}, {0x0C3E, 0x0C44}, {0x0C46, 0x0C48},
    {0x0C4A, 0x0C4D}, {0x0C55, 0x0C56}, {0x0C62, 0x0C63}, {0x0C81, 0x0C83}, {0x0CBC, 0x0CBC},
    {0x0CBE, 0x0CC4}, {0x0CC6, 0x0CC8}, {0x0CCA, 0x0CCD}, {0x0CD5, 0x0CD6}, {0x0CE2, 0x0CE3},
    {0x0D00, 0x0D03}, {0x0D3B, 0x0D3C}, {0x0D3E, 0x0D44}, {0x0D46, 0x0D48}, {0x0D4A, 0x0D4D},
    {0x0D57, 0x0D57}, {0x0D62, 0x0D63}, {0x0D81, 0x0D83}, {0x0DCA, 0x0DCA}, {0x0DCF, 0x0DD4},
    {0x0DD6, 0x0DD6}, {0x0DD8, 0x0DDF}, {0x0DF2, 0x0DF3}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECE}, {0x0F18, 0x0F19},
    {0x0F35, 0x0F35}, {0x0F37, 0x0F37}, {0x0F39, 0x0F39}, {0x0F3E, 0x0F3F}, {0x0F71, 0x0F84},
    {0x0F86, 0x0F87}, {0x0F8D, 0x0FBC}, {0x0FC6, 0x0FC6}, {0x102B, 0x103E}, {0x1056, 0x1059},
    {0x105E, 0x1060}, {0x1062, 0x1064}, {0x1067, 0x106D}, {0x1071, 0x1074}, {0x1082, 0x108D},
    {0x108F, 0x108F}, {0x109A, 0x109D}, {0x135D, 0x135F}, {0x17B4, 0x17D3}, {0x17DD, 0x17DD},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A},
    {0xFE20, 0xFE2F},
};

// What joins the character before it but is no mark drawn on it: the zero
// width non-joiner, variation selectors, the half-width kana voicing marks,
// skin tones and the tags of a subdivision flag.
constexpr Range extends[] = {
    {0x200C, 0x200C}, {0xFE00, 0xFE0F}, {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

// Format and separator characters, each a character of its own (the C0 and
// C1 controls are told apart before the table is asked).
constexpr Range controls[] = {
    {0x00AD, 0x00AD}, {0x061C, 0x061C}, {0x180E, 0x180E}, {0x200B, 0x200B}, {0x200E, 0x200F},
    {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF0, 0xFFFB}, {0xE0000, 0xE001F},
    {0xE0080, 0xE00FF},
};

// Extended_Pictographic: what a ZWJ joins into one emoji. The emoji blocks
// whole, and the older symbols that have an emoji form.
constexpr Range pictographs[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328},
    {0x2388, 0x2388}, {0x23CF, 0x23CF}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x24C2, 0x24C2},
    {0x25AA, 0x25AB}, {0x25B6, 0x25B6}, {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2605},
    {0x2607, 0x2612}, {0x2614, 0x2685}, {0x2690, 0x2705}, {0x2708, 0x2712}, {0x2714, 0x2714},
    {0x2716, 0x2716}, {0x271D, 0x271D}, {0x2721, 0x2721}, {0x2728, 0x2728}, {0x2733, 0x2734},
    {0x2744, 0x2744}, {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755},
    {0x2757, 0x2757}, {0x2763, 0x2767}, {0x2795, 0x2797}, {0x27A1, 0x27A1}, {0x27B0, 0x27B0},
    {0x27BF, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},
    {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299},
    {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F}, {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171},
    {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5},
    {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A},
    {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA}, {0x1F400, 0x1F53D}, {0x1F546, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F}, {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F},
    {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F}, {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF},
    {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

// The consonants a virama joins into one conjunct (Indic_Conjunct_Break),
// in Devanagari, Bengali, Gujarati, Oriya, Telugu and Malayalam.
constexpr Range conjunct_consonants[] = {
    {0x0915, 0x0939}, {0x0958, 0x095F}, {0x0978, 0x097F}, {0x0995, 0x09A8}, {0x09AA, 0x09B0},
    {0x09B2, 0x09B2}, {0x09B6, 0x09B9}, {0x09DC, 0x09DD}, {0x09DF, 0x09DF}, {0x09F0, 0x09F1},
    {0x0A95, 0x0AA8}, {0x0AAA, 0x0AB0}, {0x0AB2, 0x0AB3}, {0x0AB5, 0x0AB9}, {0x0AF9, 0x0AF9},
    {0x0B15, 0x0B28}, {0x0B2A, 0x0B30}, {0x0B32, 0x0B33}, {0x0B35, 0x0B39}, {0x0B5C, 0x0B5D},
    {0x0B5F, 0x0B5F}, {0x0B71, 0x0B71}, {0x0C15, 0x0C28}, {0x0C2A, 0x0C39}, {0x0C58, 0x0C5A},
    {0x0D15, 0x0D3A},
};
// clang-format on

// Those scripts' viramas.
bool is_conjunct_linker(char32_t c) {
    return c == 0x094D || c == 0x09CD || c == 0x0ACD || c == 0x0B4D || c == 0x0C4D || c == 0x0D4D;
}

template <std::size_t N>
bool in(const Range (&table)[N], char32_t c) {
    const Range* it = std::upper_bound(std::begin(table), std::end(table), c,
                                       [](char32_t v, const Range& r) { return v < r.first; });
    return it != std::begin(table) && c <= std::prev(it)->last;
}

Kind kind_of(char32_t c) {
    if (c == '\r') return Kind::cr;
    if (c == '\n') return Kind::lf;
    if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return Kind::control;
    if (c < 0x00AD) return Kind::other;
    if (c == 0x200D) return Kind::zwj;
    if (c >= 0x1100 && c <= 0x115F) return Kind::hangul_l;
    if (c >= 0xA960 && c <= 0xA97C) return Kind::hangul_l;
    if (c >= 0x1160 && c <= 0x11A7) return Kind::hangul_v;
    if (c >= 0xD7B0 && c <= 0xD7C6) return Kind::hangul_v;
    if (c >= 0x11A8 && c <= 0x11FF) return Kind::hangul_t;
    if (c >= 0xD7CB && c <= 0xD7FB) return Kind::hangul_t;
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? Kind::hangul_lv : Kind::hangul_lvt;
    if (c >= 0x1F1E6 && c <= 0x1F1FF) return Kind::regional;
    if (in(marks, c)) return Kind::mark;
    if (in(extends, c)) return Kind::extend;
    if (in(controls, c)) return Kind::control;
    return Kind::other;
}

bool is_pictograph(char32_t c) { return c >= 0xA9 && in(pictographs, c); }

// What has been read of one character so far, for the rules that look
// further back than the code point before.
struct Cluster {
    Kind last = Kind::other;
    int regional_run = 0;            // regional indicators at its end
    bool pictograph_extends = false; // it ends in a pictograph and Extend* after it
    bool pictograph_joiner = false;  // ... followed by a ZWJ
    int conjunct = 0;                // 1: a conjunct consonant, then marks; 2: and a virama

    void take(char32_t c, Kind k) {
        regional_run = k == Kind::regional ? regional_run + 1 : 0;
        const bool extending = k == Kind::mark || k == Kind::extend;
        pictograph_joiner = k == Kind::zwj && pictograph_extends;
        pictograph_extends = is_pictograph(c) || (extending && pictograph_extends);
        if (is_conjunct_linker(c))
            conjunct = conjunct > 0 ? 2 : 0;
        else if (in(conjunct_consonants, c))
            conjunct = 1;
        else if (!extending && k != Kind::zwj)
            conjunct = 0;
        last = k;
    }

    // Whether `c` of kind `k` goes on this character.
    bool joins(char32_t c, Kind k) const {
        if (last == Kind::cr && k == Kind::lf) return true;
        if (last == Kind::cr || last == Kind::lf || last == Kind::control) return false;
        if (k == Kind::cr || k == Kind::lf || k == Kind::control) return false;
        switch (last) {
        case Kind::hangul_l:
            if (k == Kind::hangul_l || k == Kind::hangul_v || k == Kind::hangul_lv ||
                k == Kind::hangul_lvt)
                return true;
            break;
        case Kind::hangul_lv:
        case Kind::hangul_v:
            if (k == Kind::hangul_v || k == Kind::hangul_t) return true;
            break;
        case Kind::hangul_lvt:
        case Kind::hangul_t:
            if (k == Kind::hangul_t) return true;
            break;
        default: break;
        }
        if (k == Kind::mark || k == Kind::extend || k == Kind::zwj) return true;
        if (conjunct == 2 && in(conjunct_consonants, c)) return true;
        if (pictograph_joiner && is_pictograph(c)) return true;
        // Flags are pairs: a third indicator starts the next flag.
        if (k == Kind::regional && regional_run % 2 == 1) return true;
        return false;
    }
};

} // namespace

std::size_t grapheme_end(std::string_view text, std::size_t i) {
    if (i >= text.size()) return text.size();
    char32_t c = 0;
    std::size_t n = decode_utf8(text, i, c);
    if (n == 0) return i + 1;
    Cluster cluster;
    cluster.take(c, kind_of(c));
    for (i += n; i < text.size(); i += n) {
        // Plain ASCII after anything but CR is always a new character.
        if (static_cast<std::uint8_t>(text[i]) < 0x80 && cluster.last != Kind::cr) break;
        n = decode_utf8(text, i, c);
        if (n == 0) break;
        const Kind k = kind_of(c);
        if (!cluster.joins(c, k)) break;
        cluster.take(c, k);
    }
    return i;
}

std::size_t grapheme_start(std::string_view text, std::size_t end) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < end;) {
        start = i;
        i = grapheme_end(text, i);
    }
    return start;
}

std::optional<std::string> without_excess_marks(std::string_view text) {
    std::optional<std::string> out;
    int marks_on_base = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t n = 0;
        Kind k = Kind::other;
        if (static_cast<std::uint8_t>(text[i]) < 0x80) {
            n = 1;
        } else if ((n = decode_utf8(text, i, c)) != 0) {
            k = kind_of(c);
        } else {
            n = 1; // a byte that is not UTF-8 is drawn as a character of its own
        }
        bool keep = true;
        if (k == Kind::mark)
            keep = ++marks_on_base <= max_drawn_marks;
        else if (k != Kind::extend && k != Kind::zwj)
            marks_on_base = 0;
        if (!keep && !out) out.emplace(text.substr(0, i));
        if (keep && out) out->append(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace cradle
