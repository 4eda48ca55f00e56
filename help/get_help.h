#pragma once

#include <string>

#include "platform/component.h"
#include "platform/registration.h"

namespace cradle {

// "Get help now": a layer over the whole window with the warning signs and
// the numbers to call. Opening it changes nothing but the layer, so closing
// it leaves the reader exactly where they were. On a device that can place
// calls, each number has a control that dials it; elsewhere the controls
// stay hidden and the numbers are read in the page.
class GetHelp : public Component {
public:
    SceneObject layer;
    SceneObject dial_controls;
    // The numbers the controls dial: only ever the scene's, checked at load.
    std::string uk_emergency;
    std::string uk_urgent;
    std::string us_emergency;

    void open();
    void close();
    void dial_uk_emergency();
    void dial_uk_urgent();
    void dial_us_emergency();

    static ComponentType registration();

private:
    void dial(const std::string& number);
};

} // namespace cradle
