#include "runtime/scene/page_contents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cradle {

namespace {

bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool is_section(const RichBlock& block) {
    return block.kind == RichBlock::Kind::heading && block.level == 2 && !block.made;
}

RichBlock contents_item(const std::string& heading, SourcePosition at) {
    RichBlock item;
    item.kind = RichBlock::Kind::bullet_item;
    item.list_depth = 1;
    item.made = true;
    item.position = at;
    TextSpan link;
    link.text = heading;
    link.link = true;
    link.target = heading;
    item.spans.push_back(std::move(link));
    return item;
}

} // namespace

bool is_warning_heading(std::string_view heading) {
    // "When to call your midwife or doctor", "When to get help at once",
    // "Get help at once", "Stop and get advice": a section that tells the
    // reader when to act, not one that merely starts with "When".
    return starts_with(heading, "When to ") || starts_with(heading, "Get help") ||
           heading == "Stop and get advice";
}

int word_count(const RichDocument& document) {
    int words = 0;
    for (const RichBlock& block : document.blocks) {
        if (block.made) continue;
        bool in_word = false;
        for (const char c : block.plain_text()) {
            const bool space = c == ' ' || c == '\t' || c == '\n';
            if (!space && !in_word) ++words;
            in_word = !space;
        }
    }
    return words;
}

void add_contents(RichDocument& document) {
    std::vector<RichBlock>& blocks = document.blocks;
    if (std::any_of(blocks.begin(), blocks.end(), [](const RichBlock& b) { return b.made; }))
        return;
    const auto first = std::find_if(blocks.begin(), blocks.end(), is_section);
    if (first == blocks.end() || word_count(document) <= contents_min_words) return;
    std::vector<std::string> warnings, others;
    for (auto b = first; b != blocks.end(); ++b) {
        if (!is_section(*b)) continue;
        const std::string heading = b->plain_text();
        if (heading.empty()) continue;
        (is_warning_heading(heading) ? warnings : others).push_back(heading);
    }
    if (warnings.size() + others.size() < 2) return;
    // Under the page's title, before anything else it says.
    auto place = blocks.begin();
    if (place->kind == RichBlock::Kind::heading && place->level == 1) ++place;
    const SourcePosition at = place->position;
    std::vector<RichBlock> list;
    RichBlock title;
    title.kind = RichBlock::Kind::heading;
    title.level = 2;
    title.made = true;
    title.position = at;
    title.spans.push_back({std::string(contents_heading)});
    list.push_back(std::move(title));
    for (const std::string& h : warnings) list.push_back(contents_item(h, at));
    for (const std::string& h : others) list.push_back(contents_item(h, at));
    blocks.insert(place, std::make_move_iterator(list.begin()),
                  std::make_move_iterator(list.end()));
}

} // namespace cradle
