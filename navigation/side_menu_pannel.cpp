#include "navigation/side_menu_pannel.h"

namespace cradle {

void SideMenuPannel::start() {
    PannelOne.hide();
    PannelTwo.hide();
    ButtonTwo.show();
    ButtonOne.hide();
    SideMenuScript.set(*this);
}

void SideMenuPannel::Button_One() {
    PannelOne.show();
    PannelTwo.hide();
    ButtonOne.hide();
    ButtonTwo.show();
}

void SideMenuPannel::Button_Two() {
    PannelOne.hide();
    PannelTwo.show();
    ButtonOne.show();
    ButtonTwo.hide();
}

void SideMenuPannel::home_reset() {
    PannelOne.hide();
    PannelTwo.hide();
    ButtonOne.show();
    ButtonTwo.hide();
}

ComponentType SideMenuPannel::registration() {
    return ComponentTable<SideMenuPannel>("SideMenuPannel")
        .start<&SideMenuPannel::start>()
        .ref<&SideMenuPannel::PannelOne>("PannelOne")
        .ref<&SideMenuPannel::PannelTwo>("PannelTwo")
        .ref<&SideMenuPannel::ButtonOne>("ButtonOne")
        .ref<&SideMenuPannel::ButtonTwo>("ButtonTwo")
        .op<&SideMenuPannel::Button_One>("Button_One")
        .op<&SideMenuPannel::Button_Two>("Button_Two");
}

} // namespace cradle
