#include "app/app_components.h"

#include "ads/admob_mannager.h"
#include "help/countries.h"
#include "help/get_help.h"
#include "help/own_numbers.h"
#include "help/where_you_live.h"
#include "keeping/kept_notice.h"
#include "navigation/game_manager.h"
#include "navigation/menu_pannel.h"
#include "navigation/side_menu_pannel.h"
#include "navigation/week_by_week.h"
#include "reading/reading_settings.h"
#include "reading/units_setting.h"
#include "search/search.h"
#include "week_card/week_card.h"

namespace cradle {

namespace {

std::vector<Placeholder> page_placeholders() {
    std::vector<Placeholder> out;
    for (auto& [name, words] : emergency_placeholders()) out.push_back({name, words});
    return out;
}

} // namespace

const ComponentCatalog& app_components() {
    static const ComponentCatalog catalog(
        {
            admob_mannager::registration(),
            BannerAd::registration(),
            GameManager::registration(),
            SideMenuPannel::registration(),
            WeekByWeek::registration(),
            MenuPannel::registration(),
            GetHelp::registration(),
            WhereYouLive::registration(),
            OwnNumbers::registration(),
            KeptNotice::registration(),
            WeekCard::registration(),
            Search::registration(),
            ReadingSettings::registration(),
            UnitsSetting::registration(),
        },
        page_placeholders());
    return catalog;
}

} // namespace cradle
