#include "app/tour.h"

#include <cstdio>

namespace cradle {

std::vector<TourStop> tour_stops() {
    struct Topic {
        const char* control;
        const char* name;
    };
    const Topic topics[] = {
        {"Topic_WeekByWeek", "week-by-week"},
        {"Topic_ParentalCare", "antenatal-care"},
        {"Topic_ChildBirth", "childbirth"},
        {"Topic_BirthControl", "birth-control"},
        {"Topic_NewBorn", "newborn-baby"},
        {"Topic_BabyDevelopment", "baby-development"},
        {"Topic_ChildHealth", "child-health"},
        {"Topic_Infertility", "infertility"},
        {"Topic_Exercises", "exercises"},
        {"Topic_PregnancyDiet", "pregnancy-diet"},
        {"Topic_PregnancyPlanning", "pregnancy-planning"},
        {"Topic_TenTips", "ten-tips-for-women"},
        {"Topic_Symptoms", "signs-and-symptoms"},
    };
    // No ad covers a picture unless it is the interstitial's own.
    const std::string calm = "ads fill no\n";
    std::vector<TourStop> stops;
    stops.push_back({"home", calm + "frame\n"});
    for (const Topic& t : topics)
        stops.push_back(
            {std::string("topic-") + t.name, calm + "frame\ntap " + t.control + "\nframe\n"});
    for (int week = 1; week <= 39; ++week) {
        char name[16], control[24];
        std::snprintf(name, sizeof name, "week-%02d", week);
        std::snprintf(control, sizeof control, "Week%02d_Select", week);
        stops.push_back({name, calm + "frame\ntap Topic_WeekByWeek\ntap " + control + "\nframe\n"});
    }
    stops.push_back({"main-pair-two", calm + "frame\ntap MainPairButtonTwo\nframe\n"});
    stops.push_back(
        {"main-pair-one", calm + "frame\ntap MainPairButtonTwo\ntap MainPairButtonOne\nframe\n"});
    stops.push_back({"side-menu-two", calm + "frame\ntap SideMenuButtonTwo\nframe\n"});
    stops.push_back(
        {"side-menu-one", calm + "frame\ntap SideMenuButtonTwo\ntap SideMenuButtonOne\nframe\n"});
    stops.push_back({"menu-panel-one", calm + "frame\ntap MenuButtonOne\nframe\n"});
    stops.push_back(
        {"menu-panel-two", calm + "frame\ntap MenuButtonOne\ntap MenuButtonTwo\nframe\n"});
    // The help screen as a phone shows it, with its numbers to dial, and as a
    // device that cannot place calls shows it.
    stops.push_back({"help", calm + "phone can-dial yes\nframe\ntap HomeHelpButton\nframe\n"});
    stops.push_back({"help-without-calls", calm + "frame\ntap HomeHelpButton\nframe\n"});
    // The reader's own numbers, being typed in; and the help screen once a
    // country is chosen on it, scrolled to its sections.
    stops.push_back({"help-your-numbers", calm + "frame\ntap HomeHelpButton\ntap HelpOwnAdd\n"
                                                 "tap NumbersMidwifeNumber\ntype 01632 960 123\n"
                                                 "tap NumbersRemember\nframe\n"});
    stops.push_back({"help-first-aid", calm +
                                           "phone can-dial yes\nframe\ntap HomeHelpButton\n"
                                           "tap CountryUS\nframe\ntap HelpJumpFirstAid\nframe\n"});
    // Search with a word typed, and the week card's date entry.
    stops.push_back({"search", calm + "frame\ntap HomeSearchButton\ntap SearchField\n"
                                      "type contractions\nframe\n"});
    stops.push_back({"week-card-entry", calm + "frame\ntap WeekAdd\nframe\n"});
    // A typed day that no month has, refused beside the field (on any day);
    // and Forget's question over the card.
    stops.push_back({"week-card-refused", calm + "frame\ntap WeekAdd\ntap WeekEntryTyped\n"
                                                 "type 31/02/2027\ntap WeekEntryDone\nframe\n"});
    stops.push_back({"week-card-forget",
                     calm + "frame\ntap WeekAdd\ntap WeekEntryDone\ntap WeekForget\nframe\n"});
    stops.push_back({"text-size-and-theme",
                     calm + "frame\ntap SideMenuButtonTwo\ntap SourcesReadingButton\nframe\n"});
    stops.push_back({"quit", calm + "frame\nkey back\nframe\n"});
    stops.push_back({"interstitial", "frame\ncall AdManager.ShowVideo\n"});
    return stops;
}

} // namespace cradle
