#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_sdk.h"
#include "runtime/trace.h"

namespace cradle {

// The ad network the runtime runs on: the SDK the app calls, plus the
// network's own side that the frame loop, the layout, the painter, the
// input and headless scripts see. Every SDK call is traced the same way
// whichever network is behind it, so two networks given the same visit
// write the same request lines.
class AdNetwork : public AdSdk {
public:
    virtual ~AdNetwork() = default;

    // A load requested earlier may complete at the start of a frame.
    virtual void begin_frame() = 0;
    // Whether requests are filled, and whether an interstitial is loaded
    // now; a network that never fills takes both and stays empty.
    virtual void set_fill(bool fill) = 0;
    virtual void set_ready(bool ready) = 0;
    // Closes the interstitial that covers the screen; false when none does.
    virtual bool close() = 0;

    virtual bool covering() const = 0;
    virtual bool load_pending() const = 0;
    // The banners on screen, to draw and to leave room for; a banner that
    // was asked for but is not shown is not here.
    virtual const std::vector<BannerRequest>& banners() const = 0;
    // Whether the app paints the banners and the interstitial itself; a
    // device's own SDK draws its ads over the window without the app.
    virtual bool paints_its_ads() const { return true; }

protected:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = default;
    AdNetwork& operator=(const AdNetwork&) = default;
};

// A network whose side nothing in the app can steer: it fills nothing the
// frame loop or a script could finish, and never covers the app's screen
// (nothing to fill at all, or a device SDK that shows its ads itself).
// The strip the shown banners need at the bottom, in units; 0 while none
// is shown, and so always 0 on a network that never fills.
float banner_strip(const AdNetwork& ads);

class UnsteeredAdNetwork : public AdNetwork {
public:
    void begin_frame() override {}
    void set_fill(bool) override {}
    void set_ready(bool) override {}
    bool close() override { return false; }
    bool covering() const override { return false; }
    bool load_pending() const override { return false; }
};

// Which network the runtime is given. The simulated one shows test ads; the
// empty one takes every request and never fills one (builds without ads).
enum class AdNetworkChoice { simulated, none };

// "simulated" or "none"; false for anything else.
bool parse_ad_network_choice(std::string_view text, AdNetworkChoice& choice);
const char* ad_network_choice_name(AdNetworkChoice choice);
std::unique_ptr<AdNetwork> make_ad_network(AdNetworkChoice choice, TraceSink& trace);

const char* anchor_name(AdAnchor anchor);

// The trace lines of the SDK calls, shared by every network.
void trace_initialize(TraceSink& trace, std::string_view banner_unit,
                      std::string_view interstitial_unit);
void trace_banner(TraceSink& trace, const BannerRequest& request);
void trace_request_interstitial(TraceSink& trace);
void trace_interstitial_ready(TraceSink& trace, bool ready);
void trace_show_interstitial(TraceSink& trace);

} // namespace cradle
