#include "navigation/week_by_week.h"

#include "ads/admob_mannager.h"
#include "navigation/side_menu_pannel.h"

namespace cradle {

namespace {
constexpr SceneObject WeekByWeek::*pages[WeekByWeek::page_count] = {
    &WeekByWeek::week1,  &WeekByWeek::week2,  &WeekByWeek::week3,  &WeekByWeek::week4,
    &WeekByWeek::week5,  &WeekByWeek::week6,  &WeekByWeek::week7,  &WeekByWeek::week8,
    &WeekByWeek::week9,  &WeekByWeek::week10, &WeekByWeek::week11, &WeekByWeek::week12,
    &WeekByWeek::week13, &WeekByWeek::week14, &WeekByWeek::week15, &WeekByWeek::week16,
    &WeekByWeek::week17, &WeekByWeek::week18, &WeekByWeek::week19, &WeekByWeek::week20,
    &WeekByWeek::week21, &WeekByWeek::week22, &WeekByWeek::week23, &WeekByWeek::week24,
    &WeekByWeek::week25, &WeekByWeek::week26, &WeekByWeek::week27, &WeekByWeek::week28,
    &WeekByWeek::week29, &WeekByWeek::week30, &WeekByWeek::week31, &WeekByWeek::week32,
    &WeekByWeek::week33, &WeekByWeek::week34, &WeekByWeek::week35, &WeekByWeek::week36,
    &WeekByWeek::week37, &WeekByWeek::week38, &WeekByWeek::week39,
};
} // namespace

void WeekByWeek::select_week(int week) {
    for (int k = 1; k <= page_count; ++k) {
        SceneObject& page = this->*pages[k - 1];
        if (k == week)
            page.show();
        else
            page.hide();
    }
}

void WeekByWeek::hide_all_pages() {
    for (SceneObject WeekByWeek::*page : pages) (this->*page).hide();
}

void WeekByWeek::Week1Button() { select_week(1); }
void WeekByWeek::Week2Button() { select_week(2); }
void WeekByWeek::Week3Button() { select_week(3); }
void WeekByWeek::Week4Button() { select_week(4); }
void WeekByWeek::Week5Button() { select_week(5); }
void WeekByWeek::Week6Button() { select_week(6); }
void WeekByWeek::Week7Button() { select_week(7); }
void WeekByWeek::Week8Button() { select_week(8); }
void WeekByWeek::Week9Button() { select_week(9); }
void WeekByWeek::Week10Button() { select_week(10); }
void WeekByWeek::Week11Button() { select_week(11); }
void WeekByWeek::Week12Button() { select_week(12); }
void WeekByWeek::Week13Button() { select_week(13); }
void WeekByWeek::Week14Button() { select_week(14); }
void WeekByWeek::Week15Button() { select_week(15); }
void WeekByWeek::Week16Button() { select_week(16); }
void WeekByWeek::Week17Button() { select_week(17); }
void WeekByWeek::Week18Button() { select_week(18); }
void WeekByWeek::Week19Button() { select_week(19); }
void WeekByWeek::Week20Button() { select_week(20); }
void WeekByWeek::Week21Button() { select_week(21); }
void WeekByWeek::Week22Button() { select_week(22); }
void WeekByWeek::Week23Button() { select_week(23); }
void WeekByWeek::Week24Button() { select_week(24); }
void WeekByWeek::Week25Button() { select_week(25); }
void WeekByWeek::Week26Button() { select_week(26); }
void WeekByWeek::Week27Button() { select_week(27); }
void WeekByWeek::Week28Button() { select_week(28); }
void WeekByWeek::Week29Button() { select_week(29); }
void WeekByWeek::Week30Button() { select_week(30); }
void WeekByWeek::Week31Button() { select_week(31); }
void WeekByWeek::Week32Button() { select_week(32); }
void WeekByWeek::Week33Button() { select_week(33); }
void WeekByWeek::Week34Button() { select_week(34); }
void WeekByWeek::Week35Button() { select_week(35); }
void WeekByWeek::Week36Button() { select_week(36); }
void WeekByWeek::Week37Button() { select_week(37); }
void WeekByWeek::Week38Button() { select_week(38); }
void WeekByWeek::Week39Button() { select_week(39); }
void WeekByWeek::Week40Button() { select_week(40); }
void WeekByWeek::Week41Button() { select_week(41); }

void WeekByWeek::BackButton() {
    SideMenuPannel::SideMenuScript->home_reset();
    hide_all_pages();
    admob_mannager::Instance->ShowInstantiate();
}

ComponentType WeekByWeek::registration() {
    return ComponentTable<WeekByWeek>("WeekByWeek")
        .ref<&WeekByWeek::week1>("week1")
        .ref<&WeekByWeek::week2>("week2")
        .ref<&WeekByWeek::week3>("week3")
        .ref<&WeekByWeek::week4>("week4")
        .ref<&WeekByWeek::week5>("week5")
        .ref<&WeekByWeek::week6>("week6")
        .ref<&WeekByWeek::week7>("week7")
        .ref<&WeekByWeek::week8>("week8")
        .ref<&WeekByWeek::week9>("week9")
        .ref<&WeekByWeek::week10>("week10")
        .ref<&WeekByWeek::week11>("week11")
        .ref<&WeekByWeek::week12>("week12")
        .ref<&WeekByWeek::week13>("week13")
        .ref<&WeekByWeek::week14>("week14")
        .ref<&WeekByWeek::week15>("week15")
        .ref<&WeekByWeek::week16>("week16")
        .ref<&WeekByWeek::week17>("week17")
        .ref<&WeekByWeek::week18>("week18")
        .ref<&WeekByWeek::week19>("week19")
        .ref<&WeekByWeek::week20>("week20")
        .ref<&WeekByWeek::week21>("week21")
        .ref<&WeekByWeek::week22>("week22")
        .ref<&WeekByWeek::week23>("week23")
        .ref<&WeekByWeek::week24>("week24")
        .ref<&WeekByWeek::week25>("week25")
        .ref<&WeekByWeek::week26>("week26")
        .ref<&WeekByWeek::week27>("week27")
        .ref<&WeekByWeek::week28>("week28")
        .ref<&WeekByWeek::week29>("week29")
        .ref<&WeekByWeek::week30>("week30")
        .ref<&WeekByWeek::week31>("week31")
        .ref<&WeekByWeek::week32>("week32")
        .ref<&WeekByWeek::week33>("week33")
        .ref<&WeekByWeek::week34>("week34")
        .ref<&WeekByWeek::week35>("week35")
        .ref<&WeekByWeek::week36>("week36")
        .ref<&WeekByWeek::week37>("week37")
        .ref<&WeekByWeek::week38>("week38")
        .ref<&WeekByWeek::week39>("week39")
        .op<&WeekByWeek::Week1Button>("Week1Button")
        .op<&WeekByWeek::Week2Button>("Week2Button")
        .op<&WeekByWeek::Week3Button>("Week3Button")
        .op<&WeekByWeek::Week4Button>("Week4Button")
        .op<&WeekByWeek::Week5Button>("Week5Button")
        .op<&WeekByWeek::Week6Button>("Week6Button")
        .op<&WeekByWeek::Week7Button>("Week7Button")
        .op<&WeekByWeek::Week8Button>("Week8Button")
        .op<&WeekByWeek::Week9Button>("Week9Button")
        .op<&WeekByWeek::Week10Button>("Week10Button")
        .op<&WeekByWeek::Week11Button>("Week11Button")
        .op<&WeekByWeek::Week12Button>("Week12Button")
        .op<&WeekByWeek::Week13Button>("Week13Button")
        .op<&WeekByWeek::Week14Button>("Week14Button")
        .op<&WeekByWeek::Week15Button>("Week15Button")
        .op<&WeekByWeek::Week16Button>("Week16Button")
        .op<&WeekByWeek::Week17Button>("Week17Button")
        .op<&WeekByWeek::Week18Button>("Week18Button")
        .op<&WeekByWeek::Week19Button>("Week19Button")
        .op<&WeekByWeek::Week20Button>("Week20Button")
        .op<&WeekByWeek::Week21Button>("Week21Button")
        .op<&WeekByWeek::Week22Button>("Week22Button")
        .op<&WeekByWeek::Week23Button>("Week23Button")
        .op<&WeekByWeek::Week24Button>("Week24Button")
        .op<&WeekByWeek::Week25Button>("Week25Button")
        .op<&WeekByWeek::Week26Button>("Week26Button")
        .op<&WeekByWeek::Week27Button>("Week27Button")
        .op<&WeekByWeek::Week28Button>("Week28Button")
        .op<&WeekByWeek::Week29Button>("Week29Button")
        .op<&WeekByWeek::Week30Button>("Week30Button")
        .op<&WeekByWeek::Week31Button>("Week31Button")
        .op<&WeekByWeek::Week32Button>("Week32Button")
        .op<&WeekByWeek::Week33Button>("Week33Button")
        .op<&WeekByWeek::Week34Button>("Week34Button")
        .op<&WeekByWeek::Week35Button>("Week35Button")
        .op<&WeekByWeek::Week36Button>("Week36Button")
        .op<&WeekByWeek::Week37Button>("Week37Button")
        .op<&WeekByWeek::Week38Button>("Week38Button")
        .op<&WeekByWeek::Week39Button>("Week39Button")
        .op<&WeekByWeek::Week40Button>("Week40Button")
        .op<&WeekByWeek::Week41Button>("Week41Button")
        .op<&WeekByWeek::BackButton>("BackButton");
}

} // namespace cradle
