#pragma once

#include <functional>

#include "runtime/scene/source_position.h"

namespace cradle {

// When the loader turns a page's Markdown into its document.
enum class PageReading {
    // Every page as the screens load; each problem in one is a load error.
    at_load,
    // The page's bytes as the screens load: a missing, unreadable or too
    // large file, or one that is not UTF-8 text, is still a load error. Its
    // Markdown is read the first time the page is laid out, and a problem
    // found then is written to the log, once, while the page shows what the
    // reader kept of it.
    when_shown,
};

struct PageOptions {
    PageReading reading = PageReading::at_load;
    // Where a page's problem found when it is shown goes; unset drops it.
    std::function<void(const LoadError&)> log;
};

} // namespace cradle
