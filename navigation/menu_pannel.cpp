#include "navigation/menu_pannel.h"

namespace cradle {

void MenuPannel::start() {
    MenuButton_2.hide();
    MenuButton_1.show();
    menuPannel_1.hide();
    MenuPannel_2.hide();
}

void MenuPannel::MenuButtonONE() {
    MenuButton_1.hide();
    MenuButton_2.show();
    MenuPannel_2.hide();
    menuPannel_1.show();
}

void MenuPannel::MenuButtonTWO() {
    MenuButton_1.show();
    MenuButton_2.hide();
    MenuPannel_2.show();
    menuPannel_1.hide();
}

ComponentType MenuPannel::registration() {
    return ComponentTable<MenuPannel>("MenuPannel")
        .start<&MenuPannel::start>()
        .ref<&MenuPannel::menuPannel_1>("menuPannel_1")
        .ref<&MenuPannel::MenuPannel_2>("MenuPannel_2")
        .ref<&MenuPannel::MenuButton_1>("MenuButton_1")
        .ref<&MenuPannel::MenuButton_2>("MenuButton_2")
        .op<&MenuPannel::MenuButtonONE>("MenuButtonONE")
        .op<&MenuPannel::MenuButtonTWO>("MenuButtonTWO");
}

} // namespace cradle
