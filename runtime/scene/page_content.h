#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/scene/rich_document.h"

namespace cradle {

// A page's content: its document, or its Markdown as read from the file and
// the reader that turns it into one the first time anyone asks. Copies share
// the page, so however often a scene is copied, each page is read at most
// once, and whatever its reader reports is reported once.
class PageContent {
public:
    // Turns a page's Markdown into its document. It may not throw: what it
    // cannot read it leaves out, and says so where its maker chose.
    using Reader = std::function<RichDocument(std::string_view markdown)>;

    // No content: an empty document.
    PageContent() = default;
    // A document read already.
    explicit PageContent(RichDocument document);
    // Markdown to read when it is first asked for.
    PageContent(std::string markdown, Reader reader);

    // The document; read now if it has not been. Safe to call from several
    // threads at once.
    const RichDocument& document() const;
    // Whether document() would return without reading.
    bool is_read() const;

private:
    struct Page;
    std::shared_ptr<Page> page_;
};

} // namespace cradle
