#pragma once

#include "platform/component.h"
#include "platform/registration.h"
#include "platform/registry.h"

namespace cradle {

// The side menu: a toggle pair of two panels and two buttons.
class SideMenuPannel : public Component {
public:
    // The side menu that started last; reset from outside on the way home.
    static inline Registry<SideMenuPannel> SideMenuScript{"SideMenuPannel.SideMenuScript"};

    SceneObject PannelOne;
    SceneObject PannelTwo;
    SceneObject ButtonOne;
    SceneObject ButtonTwo;

    void start();
    void Button_One();
    void Button_Two();
    // Hides both panels and leaves ButtonOne as the shown button; applied by
    // the controllers that lead back home.
    void home_reset();

    static ComponentType registration();
};

} // namespace cradle
