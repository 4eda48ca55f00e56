#pragma once

namespace cradle {

// From now on the browser's Back button reaches the app as its back key,
// where the browser lets a page hear it (a step back in the page's own
// history); once the app has ended, Back leaves the page.
void listen_for_page_back();

} // namespace cradle
