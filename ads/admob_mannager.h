#pragma once

#include <string>

#include "platform/component.h"
#include "platform/registration.h"
#include "platform/registry.h"

namespace cradle {

// The app's single point of contact with the ad SDK.
class admob_mannager : public Component {
public:
    // The ad manager that started last.
    static inline Registry<admob_mannager> Instance{"admob_mannager.Instance"};

    std::string banner_id;
    std::string Instant_id;

    void start();
    void Showbanner();
    void ShowInstantiate();
    void ShowVideo();

    static ComponentType registration();
};

// Asks the registered ad manager for the banner when it starts.
class BannerAd : public Component {
public:
    void start();

    static ComponentType registration();
};

} // namespace cradle
