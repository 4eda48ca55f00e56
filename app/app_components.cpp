#include "app/app_components.h"

#include "ads/admob_mannager.h"
#include "help/get_help.h"
#include "navigation/game_manager.h"
#include "navigation/menu_pannel.h"
#include "navigation/side_menu_pannel.h"
#include "navigation/week_by_week.h"
#include "reading/reading_settings.h"
#include "search/search.h"
#include "week_card/week_card.h"

namespace cradle {

const ComponentCatalog& app_components() {
    static const ComponentCatalog catalog({
        admob_mannager::registration(),
        BannerAd::registration(),
        GameManager::registration(),
        SideMenuPannel::registration(),
        WeekByWeek::registration(),
        MenuPannel::registration(),
        GetHelp::registration(),
        WeekCard::registration(),
        Search::registration(),
        ReadingSettings::registration(),
    });
    return catalog;
}

} // namespace cradle
