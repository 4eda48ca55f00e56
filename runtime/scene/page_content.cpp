/*
 * Puts off turning Markdown into a document until document() is first called, with one shared Page
 * behind all copies. The atomic flag lets later calls skip call_once; the once_flag makes threads
 * that arrive together wait while one of them runs the reader.
 */
#include "runtime/scene/page_content.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace cradle {

struct PageContent::Page {
    std::string markdown;
    Reader reader;
    RichDocument document;
    std::once_flag once;
    std::atomic<bool> read{false};
};

PageContent::PageContent(RichDocument document) : page_(std::make_shared<Page>()) {
    page_->document = std::move(document);
    page_->read = true;
}

PageContent::PageContent(std::string markdown, Reader reader) : page_(std::make_shared<Page>()) {
    page_->markdown = std::move(markdown);
    page_->reader = std::move(reader);
}

const RichDocument& PageContent::document() const {
    static const RichDocument none;
    if (!page_) return none;
    Page& page = *page_;
    if (!page.read.load(std::memory_order_acquire)) {
        std::call_once(page.once, [&page] {
            if (page.reader) page.document = page.reader(page.markdown);
            // The Markdown is not needed again once it is a document.
            std::string().swap(page.markdown);
            page.reader = nullptr;
            // Stored last, with release: a thread whose acquire load sees true also sees the
            // finished document, which is not written again.
            page.read.store(true, std::memory_order_release);
        });
    }
    return page.document;
}

bool PageContent::is_read() const { return !page_ || page_->read.load(std::memory_order_acquire); }

} // namespace cradle
