#pragma once

#include <string>
#include <string_view>

#include "runtime/sdl/platform/reader_bridge.h"

namespace cradle {

// The screen's semantics tree as real elements of the page (web/shell.html's
// #reader, over the canvas): buttons, headings, paragraphs, lists, fields,
// dialogs and regions where the app draws them, unseen but read by the
// browser's screen reader, and a polite live region for what is announced.
// The canvas itself is hidden from the reader: the mirror is what is read.
// A reader's click or focus on an element comes back through act(). Web
// build only.
class PageReader final : public ReaderBridge {
public:
    void connect(ReaderRequests& requests) override;
    void tree_changed(const SemanticsTree& tree) override;
    void announce(std::string_view text) override;

    // The page's element for `node` was clicked (action_activate), focused
    // (action_focus) or typed into (action_set_text, with its words); true
    // when the app took it.
    bool act(int node, SemanticAction action, std::string_view text);

private:
    ReaderRequests* requests_ = nullptr;
    std::string json_; // the tree as the page reads it, kept for its storage
};

} // namespace cradle
