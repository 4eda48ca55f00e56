#pragma once

#include "platform/services.h"
#include "runtime/ad_networks/ad_network.h"
#include "runtime/trace.h"

namespace cradle {

// The reader's text size and look, and the size text is shown at on the
// screen the driver lays out. Every change writes one `reading` line.
class ReadingService final : public Reading {
public:
    // `ads` gives the banners' strip, which the page loses at the bottom.
    ReadingService(TraceSink& trace, const AdNetwork& ads) : trace_(trace), ads_(ads) {}

    void set_text_size(int percent) override;
    int text_size() override { return text_size_; }
    int shown_text_size() override;
    void set_dark(bool dark) override;
    bool dark() override { return dark_; }
    SystemLook system_look() override { return system_; }
    // What the platform found the device's settings ask for, told before
    // the start-ups (the reading settings take it then).
    void set_system_look(SystemLook look) { system_ = look; }

    // The screen's size in units, as the driver lays it out. Unknown until
    // told, and then any size has room.
    void set_screen(float width, float height) {
        screen_width_ = width;
        screen_height_ = height;
    }

private:
    void write_reading();

    TraceSink& trace_;
    const AdNetwork& ads_;
    int text_size_ = 100;
    // 0 before a driver told it.
    float screen_width_ = 0, screen_height_ = 0;
    bool dark_ = false;
    SystemLook system_;
};

} // namespace cradle
