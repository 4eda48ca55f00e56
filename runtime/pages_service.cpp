#include "runtime/pages_service.h"

#include <cstdint>

namespace cradle {

namespace {

// A page's words by the headings they stand under.
PageText page_text(const ElementDescription& d, const RichDocument& document) {
    PageText page;
    page.id = d.id;
    const RichBlock* first_heading = nullptr;
    for (const RichBlock& block : document.blocks) {
        // The list of sections only repeats the headings search finds anyway.
        if (block.made) continue;
        if (block.kind == RichBlock::Kind::heading) {
            if (page.title.empty() && block.level == 1) page.title = block.plain_text();
            if (first_heading == nullptr) first_heading = &block;
            page.sections.push_back({block.plain_text(), {}});
            continue;
        }
        if (block.kind == RichBlock::Kind::rule) continue;
        if (page.sections.empty()) page.sections.emplace_back();
        std::string& text = page.sections.back().text;
        if (!text.empty()) text += '\n';
        text += block.plain_text();
    }
    if (page.title.empty()) page.title = first_heading ? first_heading->plain_text() : d.id;
    return page;
}

} // namespace

const std::vector<PageText>& PagesService::all() {
    if (pages_) return *pages_;
    pages_.emplace();
    for (std::size_t e = 0; e < scene_.elements.size(); ++e) {
        const ElementDescription& d = scene_.elements[e];
        if (d.kind != ElementKind::richtext || d.content_file.empty()) continue;
        PageText page = page_text(d, d.content.document());
        page.element = SceneObject(&host_, {static_cast<std::uint32_t>(e)});
        pages_->push_back(std::move(page));
    }
    return *pages_;
}

} // namespace cradle
