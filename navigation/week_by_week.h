#pragma once

#include "platform/component.h"
#include "platform/registration.h"

namespace cradle {

// The week-by-week pages: 41 week selectors and 39 pages, of which at most
// one is shown. Weeks 40 and 41 have selectors but no page.
class WeekByWeek : public Component {
public:
    static constexpr int page_count = 39;
    static constexpr int selector_count = 41;

    SceneObject week1;
    SceneObject week2;
    SceneObject week3;
    SceneObject week4;
    SceneObject week5;
    SceneObject week6;
    SceneObject week7;
    SceneObject week8;
    SceneObject week9;
    SceneObject week10;
    SceneObject week11;
    SceneObject week12;
    SceneObject week13;
    SceneObject week14;
    SceneObject week15;
    SceneObject week16;
    SceneObject week17;
    SceneObject week18;
    SceneObject week19;
    SceneObject week20;
    SceneObject week21;
    SceneObject week22;
    SceneObject week23;
    SceneObject week24;
    SceneObject week25;
    SceneObject week26;
    SceneObject week27;
    SceneObject week28;
    SceneObject week29;
    SceneObject week30;
    SceneObject week31;
    SceneObject week32;
    SceneObject week33;
    SceneObject week34;
    SceneObject week35;
    SceneObject week36;
    SceneObject week37;
    SceneObject week38;
    SceneObject week39;

    void Week1Button();
    void Week2Button();
    void Week3Button();
    void Week4Button();
    void Week5Button();
    void Week6Button();
    void Week7Button();
    void Week8Button();
    void Week9Button();
    void Week10Button();
    void Week11Button();
    void Week12Button();
    void Week13Button();
    void Week14Button();
    void Week15Button();
    void Week16Button();
    void Week17Button();
    void Week18Button();
    void Week19Button();
    void Week20Button();
    void Week21Button();
    void Week22Button();
    void Week23Button();
    void Week24Button();
    void Week25Button();
    void Week26Button();
    void Week27Button();
    void Week28Button();
    void Week29Button();
    void Week30Button();
    void Week31Button();
    void Week32Button();
    void Week33Button();
    void Week34Button();
    void Week35Button();
    void Week36Button();
    void Week37Button();
    void Week38Button();
    void Week39Button();
    void Week40Button();
    void Week41Button();
    void BackButton();

    static ComponentType registration();

private:
    // Shows page `week` and hides every other one; always 39 steps, in
    // ascending order, so a week without a page hides them all.
    void select_week(int week);
    void hide_all_pages();
};

} // namespace cradle
