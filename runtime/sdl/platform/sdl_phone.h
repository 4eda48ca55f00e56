#pragma once

#include <string_view>

#include "platform/services.h"

namespace cradle {

// Calls through the system's dialler: SDL opens a tel: address, which on a
// phone shows the call screen with the number in it. Only phones can dial;
// on a desktop a tel: address would open whatever program claims it, so
// there it cannot. A web page's is PagePhone (page_host.h).
class SdlPhone final : public Phone {
public:
    // The platform's name as SDL reports it ("Android", "iOS", "Linux", ...).
    static bool platform_can_dial(std::string_view platform);

    bool can_dial() override;
    void dial(std::string_view number) override;
};

} // namespace cradle
