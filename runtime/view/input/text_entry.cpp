#include "runtime/view/input/text_entry.h"

#include <utility>

#include "runtime/view/input/typed_text.h"

namespace cradle {

bool TextEntry::focusable(std::uint32_t field) const {
    return field < runtime_.description().elements.size() &&
           runtime_.description().elements[field].kind == ElementKind::field &&
           runtime_.graph().is_active({field}) && !runtime_.ads().covering();
}

std::string TextEntry::typed() const {
    if (!focused_) return {};
    const std::string* text = runtime_.graph().changed_text({*focused_});
    return text != nullptr ? *text : std::string();
}

bool TextEntry::tap(std::uint32_t field) {
    laid_out();
    if (!focusable(field)) {
        runtime_.tap({field}); // notes it as hidden or covered
        return false;
    }
    const bool had_selection = std::exchange(all_selected_, false);
    if (focused_ == field) return had_selection;
    focused_ = field;
    composition_.clear();
    return true;
}

bool TextEntry::end() {
    if (!focused_) return false;
    focused_.reset();
    composition_.clear();
    all_selected_ = false;
    return true;
}

bool TextEntry::select_all() {
    if (laid_out() || !focused_ || typed().empty()) return false;
    all_selected_ = true;
    return true;
}

bool TextEntry::laid_out() {
    if (!focused_ || focusable(*focused_)) return false;
    return end();
}

bool TextEntry::commit(std::string_view text) {
    if (laid_out() || !focused_) return false;
    const std::optional<std::string> clean = clean_typed_text(text);
    const bool had_composition = !composition_.empty();
    composition_.clear();
    if (!clean || clean->empty()) return had_composition;
    const std::string before = std::exchange(all_selected_, false) ? std::string() : typed();
    if (count_characters(before) >= max_characters) return had_composition;
    // Cut where the joined text's characters end: what is typed may go on
    // the character the field ends with (a mark on its letter, a ZWJ and the
    // emoji after it), and when the limit would split that, none of it goes.
    std::string after = before + *clean;
    after.resize(first_whole_characters(after, max_characters).size());
    if (after.size() <= before.size()) return had_composition;
    runtime_.edit({*focused_}, after);
    laid_out(); // its bindings may have hidden it
    return true;
}

bool TextEntry::backspace() {
    if (laid_out() || !focused_) return false;
    std::string text = typed();
    if (std::exchange(all_selected_, false) && !text.empty()) {
        runtime_.edit({*focused_}, "");
        laid_out();
        return true;
    }
    if (!remove_last_character(text)) return false;
    runtime_.edit({*focused_}, text);
    laid_out();
    return true;
}

bool TextEntry::replace(std::string_view text) {
    if (laid_out() || !focused_) return false;
    const std::optional<std::string> clean = clean_typed_text(text);
    if (!clean) return false;
    all_selected_ = false;
    const bool had_composition = !composition_.empty();
    composition_.clear();
    const std::string after(first_whole_characters(*clean, max_characters));
    if (after == typed()) return had_composition;
    runtime_.edit({*focused_}, after);
    laid_out();
    return true;
}

bool TextEntry::compose(std::string_view text) {
    if (laid_out() || !focused_) return false;
    std::optional<std::string> clean = clean_typed_text(text);
    std::string now = clean ? std::move(*clean) : std::string();
    if (now == composition_) return false;
    // A word composed over selected text takes its place, as typing would.
    if (!now.empty() && std::exchange(all_selected_, false)) runtime_.edit({*focused_}, "");
    composition_ = std::move(now);
    return true;
}

} // namespace cradle
