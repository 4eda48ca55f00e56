#pragma once

#include "platform/component.h"
#include "platform/registration.h"

namespace cradle {

// A second two-panel menu, independent of the others; it starts with both
// panels closed and MenuButton_1 shown.
class MenuPannel : public Component {
public:
    SceneObject menuPannel_1;
    SceneObject MenuPannel_2;
    SceneObject MenuButton_1;
    SceneObject MenuButton_2;

    void start();
    void MenuButtonONE();
    void MenuButtonTWO();

    static ComponentType registration();
};

} // namespace cradle
