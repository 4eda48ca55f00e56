#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace cradle {

// Which field the reader is typing into, and what typing does to it. Every
// change goes through Runtime::edit, so the field's bound operations run
// after each one. Text is taken only as valid UTF-8 (clean_typed_text):
// line breaks and tabs become spaces, other control characters are
// dropped, and a field holds at most `max_characters` code points, cut
// between whole characters. While an input
// method composes a word, its text so far (the composition) is shown after
// what was typed and is not part of it until committed.
//
// The focus goes when the field is no longer on screen or an interstitial
// covers it (each call checks first, and so does laid_out()), on end(),
// and when the input side sees a tap elsewhere.
class TextEntry {
public:
    static constexpr std::size_t max_characters = 100;

    explicit TextEntry(Runtime& runtime) : runtime_(runtime) {}

    std::optional<std::uint32_t> focused() const { return focused_; }
    const std::string& composition() const { return composition_; }

    // Each returns true when what is shown may have changed.

    // A tap on a field: it takes the focus. One not on screen, or under an
    // interstitial, does not; the runtime notes the tap as ignored.
    bool tap(std::uint32_t field);
    // Editing ends: the focus and any composition go.
    bool end();
    // Committed text (typed, or an input method's word), at the end.
    bool commit(std::string_view text);
    // The clipboard's text, at the end.
    bool paste(std::string_view text) { return commit(text); }
    // Removes the last character as the reader sees it: a letter with its
    // marks, a whole emoji sequence, a flag (remove_last_character).
    bool backspace();
    // The field's whole text at once, as an editor that holds its own copy
    // hands it over (a page's text input, where a phone's keyboard composes,
    // corrects and deletes in place): the same rules as typing, the limit
    // cutting it at the end; refused whole when it is not valid UTF-8.
    bool replace(std::string_view text);
    // The input method's composition so far; empty when it has none.
    bool compose(std::string_view text);
    // The whole text is selected: the next typing or paste replaces it, and
    // Backspace empties the field. Anything else the field is told, or a
    // tap, lets the selection go. False when there is nothing to select.
    bool select_all();
    bool all_selected() const { return all_selected_; }
    // After every layout: true when the focus went.
    bool laid_out();

    // What the field holds now.
    std::string typed() const;

private:
    bool focusable(std::uint32_t field) const;

    Runtime& runtime_;
    std::optional<std::uint32_t> focused_;
    std::string composition_;
    bool all_selected_ = false;
};

} // namespace cradle
