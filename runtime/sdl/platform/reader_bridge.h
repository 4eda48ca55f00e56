#pragma once

#include <string_view>

#include "runtime/semantics/semantic_node.h"

namespace cradle {

// What a bridge asks of the window on a screen reader's behalf.
class ReaderRequests {
public:
    // Does `action` to the tree's node `node` (an index into the tree last
    // handed over) as the reader's own gesture would; true when it was
    // taken. The window draws the frame it needs at its next turn.
    virtual bool perform(int node, SemanticAction action, std::string_view text = {}) = 0;

protected:
    ~ReaderRequests() = default;
};

// A platform's accessibility interface (a page's DOM mirror, AT-SPI),
// handed the screen's semantics tree by the window after each frame whose
// tree differs from the last, and what to say of its own accord.
class ReaderBridge {
public:
    virtual ~ReaderBridge() = default;

    // Once, before the first tree: where the reader's requests go.
    virtual void connect(ReaderRequests& requests) = 0;
    // The tree changed since it was last handed over.
    virtual void tree_changed(const SemanticsTree& tree) = 0;
    // Something to say now without moving the reader's place: a dialog
    // that opened, a search's result count.
    virtual void announce(std::string_view text) = 0;
    // At each turn of the window's loop, on the app's thread, before it
    // asks whether a frame is due: a bridge whose platform asks from a
    // thread of its own queues the requests there and performs them here,
    // so that nothing of the app is touched from that thread.
    virtual void take_requests() {}
};

} // namespace cradle
