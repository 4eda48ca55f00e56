#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/services.h"
#include "runtime/sdl/platform/reader_bridge.h"

namespace cradle {

// Android's accessibility services (TalkBack, Switch Access) over the
// screen's semantics tree, through the Java class
// org.cradleguide.cradle.ReaderBridge, the node provider on SDL's surface
// (android/app/src/main/java). Built only for Android, with
// CRADLE_ANDROID_READER.
//
// The window calls it on the app's thread. A changed tree goes to Java as
// flat arrays, an entry a node (its parent's index, role, name, value,
// rect in the window's pixels, states and actions), while an accessibility
// service is listening; otherwise it is kept, and handed over when one
// starts. Java asks for actions from its UI thread: they are only queued
// there, with the number of the tree they were asked of, and performed by
// take_requests() on the app's thread. A request made of an older tree is
// dropped, since its node numbers may name other nodes now.
class AndroidReader final : public ReaderBridge {
public:
    // `pixel_scale` gives the window's pixels per unit as of the last frame.
    explicit AndroidReader(std::function<float()> pixel_scale);
    ~AndroidReader() override;
    AndroidReader(const AndroidReader&) = delete;
    AndroidReader& operator=(const AndroidReader&) = delete;

    // Finds the Java bridge and registers the native calls it makes; when
    // that fails (logged), the app runs without a screen reader's view.
    void connect(ReaderRequests& requests) override;
    void tree_changed(const SemanticsTree& tree) override;
    // Said through the surface's announceForAccessibility.
    void announce(std::string_view text) override;
    void take_requests() override;

private:
    struct Java;
    void hand_over();

    std::unique_ptr<Java> java_;
    ReaderRequests* requests_ = nullptr;
    std::function<float()> pixel_scale_;
    SemanticsTree last_;
    int generation_ = 0;  // the number of last_, as Java knows it
    bool handed_ = false; // Java holds last_
};

// What the device's settings ask for, read from the activity's
// Configuration: the font scale as a text size in percent, and whether the
// night mode is on. The defaults (100, light) when Java cannot tell.
Reading::SystemLook android_system_look();

} // namespace cradle
