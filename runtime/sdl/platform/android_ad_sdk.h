#pragma once

#include <memory>
#include <string_view>

#include "platform/ad_sdk.h"

namespace cradle {

// The ad network's Android SDK behind our AdSdk, reached through the Java
// class org.cradleguide.cradle.AdBridge (android/app/src/main/java). Built
// only for Android, with CRADLE_AD_SDK=android.
//
// Every call is made on the app's own thread (SDL's main thread) and returns
// at once: the Java side hands the SDK's work to the UI thread, as the SDK
// requires, and keeps a flag that says whether an interstitial has loaded,
// which is_interstitial_ready() reads. Nothing here waits for the network or
// for the UI thread. A Java exception is logged and cleared; the app goes on
// without the ad.
class AndroidAdSdk final : public AdSdk {
public:
    AndroidAdSdk();
    ~AndroidAdSdk();
    AndroidAdSdk(const AndroidAdSdk&) = delete;
    AndroidAdSdk& operator=(const AndroidAdSdk&) = delete;

    // Makes the Java bridge and starts the SDK; a second call does nothing.
    void initialize(std::string_view banner_unit, std::string_view interstitial_unit) override;
    // Before initialize(), and after it failed, the other calls do nothing
    // and no interstitial is ever ready.
    void show_banner(const BannerRequest& request) override;
    void request_interstitial() override;
    bool is_interstitial_ready() override;
    void show_interstitial() override;

private:
    struct Bridge;
    std::unique_ptr<Bridge> bridge_;
};

} // namespace cradle
