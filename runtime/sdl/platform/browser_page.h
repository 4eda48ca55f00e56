#pragma once

namespace cradle {

// What the web page around the app is told, through its Module object
// (web/shell.html): that the first frame is on the canvas, `presented`
// frames in (Module.cradleFirstFrame, and a console line a test can wait
// for), and that the app has ended (Module.cradleEnded). Web build only.
void tell_page_first_frame(int presented);
void tell_page_ended();

} // namespace cradle
