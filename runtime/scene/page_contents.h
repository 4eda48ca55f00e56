#pragma once

#include <string_view>

#include "runtime/scene/rich_document.h"

namespace cradle {

// A page longer than this many words opens with a list of its sections.
inline constexpr int contents_min_words = 800;
// The heading of that list.
inline constexpr std::string_view contents_heading = "On this page";

// Whether a section under `heading` says when to get help: when to call the
// midwife, the doctor or an emergency number, or to get help at once. The
// one rule for a page's warning section, which its list links first.
bool is_warning_heading(std::string_view heading);

// The words of the page's own text, as a reader counts them.
int word_count(const RichDocument& document);

// Puts a list of links to the page's `##` sections under its title (its
// first block, when that is a `#` heading), under a `##` heading of its own, when the page is long
// and has two sections or more: the warning section first, then the rest in page order. Each item
// is one span linked to its heading's words. Its blocks are marked `made`, and a page that has the
// list already is left as it is.
void add_contents(RichDocument& document);

} // namespace cradle
