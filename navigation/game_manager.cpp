#include "navigation/game_manager.h"

#include "ads/admob_mannager.h"
#include "navigation/side_menu_pannel.h"

namespace cradle {

namespace {
// Titles and panels are always swept in these orders; they differ from each
// other and from the order the fields are declared in.
// clang-format off
constexpr SceneObject GameManager::*title_sweep[] = {
    &GameManager::WeekByWeekText,        &GameManager::ParentalCareText,
    &GameManager::ChildBirthText,        &GameManager::BirthControlText,
    &GameManager::NewBornText,           &GameManager::BabyDevelopmentText,
    &GameManager::ChildHealth,           &GameManager::PregnancyPlanningText,
    &GameManager::TenTipsForWomenText,   &GameManager::SignsSymptomsText,
    &GameManager::PregnancyDietText,     &GameManager::ExercisesText,
    &GameManager::InfertilityText,
};
constexpr SceneObject GameManager::*panel_sweep[] = {
    &GameManager::WeekByWeek_Pannel,        &GameManager::PrentalCrare_Pannel,
    &GameManager::ChildBirth_Pannel,        &GameManager::BirthControle_Pannel,
    &GameManager::NewBabyBorn_Pannel,       &GameManager::BabyDevelopment_Pannel,
    &GameManager::ChiledHealth_Pannel,      &GameManager::Infertility_Pannel,
    &GameManager::Exercises_Pannel,         &GameManager::PregnancyDiet_Pannel,
    &GameManager::PregnancyPlanning_Pannel, &GameManager::TenTipsForWomen_pANNEL,
    &GameManager::SignsSymptoms_pannel,
};

// clang-format on

constexpr const char* week_page_tag = "LevelPannels";
} // namespace

void GameManager::start() {
    admob_mannager::Instance->Showbanner();
    PannelOne.hide();
    PannelTwo.hide();
    ButtonTwo.show();
    ButtonOne.hide();
}

void GameManager::frame() {
    WeekActivePannel = platform().scene().find_with_tag(week_page_tag);
    if (platform().keys().went_down(Key::back)) quitPanel.show();
}

void GameManager::hide_active_week_page() {
    if (WeekActivePannel.alive()) WeekActivePannel.hide();
}

void GameManager::select_topic(Topic topic) {
    HomeMenu_Pannel.hide();
    Categories_Pannel.show();
    for (SceneObject GameManager::*title : title_sweep) {
        if (title == topic.title)
            (this->*title).show();
        else
            (this->*title).hide();
    }
    hide_active_week_page();
    for (SceneObject GameManager::*panel : panel_sweep) {
        if (panel == topic.panel)
            (this->*panel).show();
        else
            (this->*panel).hide();
    }
    PannelTwo.hide();
    PannelOne.hide();
    ButtonTwo.show();
    ButtonOne.hide();
}

void GameManager::WeekByWeek_Buttn() {
    select_topic({&GameManager::WeekByWeekText, &GameManager::WeekByWeek_Pannel});
}
void GameManager::Parental_Care_Buttn() {
    select_topic({&GameManager::ParentalCareText, &GameManager::PrentalCrare_Pannel});
}
void GameManager::ChildBirth_Button() {
    select_topic({&GameManager::ChildBirthText, &GameManager::ChildBirth_Pannel});
}
void GameManager::BirthControll_Button() {
    select_topic({&GameManager::BirthControlText, &GameManager::BirthControle_Pannel});
}
void GameManager::NewBorn_Button() {
    select_topic({&GameManager::NewBornText, &GameManager::NewBabyBorn_Pannel});
}
void GameManager::BabyDvelopment_Button() {
    select_topic({&GameManager::BabyDevelopmentText, &GameManager::BabyDevelopment_Pannel});
}
void GameManager::ChildHealth_Button() {
    select_topic({&GameManager::ChildHealth, &GameManager::ChiledHealth_Pannel});
}
void GameManager::Infertility_Button() {
    select_topic({&GameManager::InfertilityText, &GameManager::Infertility_Pannel});
}
void GameManager::Exercises_Button() {
    select_topic({&GameManager::ExercisesText, &GameManager::Exercises_Pannel});
}
void GameManager::PregDiet_Button() {
    select_topic({&GameManager::PregnancyDietText, &GameManager::PregnancyDiet_Pannel});
}
void GameManager::PregPlanning_Button() {
    select_topic({&GameManager::PregnancyPlanningText, &GameManager::PregnancyPlanning_Pannel});
}
void GameManager::TenTips_Button() {
    select_topic({&GameManager::TenTipsForWomenText, &GameManager::TenTipsForWomen_pANNEL});
}
void GameManager::Symptoms_Button() {
    select_topic({&GameManager::SignsSymptomsText, &GameManager::SignsSymptoms_pannel});
}

void GameManager::BackToHome_Button() {
    HomeMenu_Pannel.show();
    Categories_Pannel.hide();
    SideMenuPannel::SideMenuScript->home_reset();
    for (SceneObject GameManager::*title : title_sweep) (this->*title).hide();
    hide_active_week_page();
    for (SceneObject GameManager::*panel : panel_sweep) (this->*panel).hide();
    admob_mannager::Instance->ShowInstantiate();
}

void GameManager::WeekByWeekBack_Buttn() {
    HomeMenu_Pannel.show();
    WeekByWeek_Pannel.hide();
}

void GameManager::Button_One() {
    PannelOne.show();
    PannelTwo.hide();
    ButtonOne.hide();
    ButtonTwo.show();
}

void GameManager::Button_Two() {
    PannelOne.hide();
    PannelTwo.show();
    ButtonOne.show();
    ButtonTwo.hide();
    admob_mannager::Instance->ShowInstantiate();
}

void GameManager::YesBtnCLicked() { platform().app().quit(); }

void GameManager::NoBtnClicked() {
    platform().app().cancel_quit();
    quitPanel.hide();
}

void GameManager::AppExitButton() { platform().app().quit(); }

ComponentType GameManager::registration() {
    return ComponentTable<GameManager>("GameManager")
        .start<&GameManager::start>()
        .frame<&GameManager::frame>()
        .ref<&GameManager::HomeMenu_Pannel>("HomeMenu_Pannel")
        .ref<&GameManager::Categories_Pannel>("Categories_Pannel")
        .ref<&GameManager::PregnancyPlanning_Pannel>("PregnancyPlanning_Pannel")
        .ref<&GameManager::TenTipsForWomen_pANNEL>("TenTipsForWomen_pANNEL")
        .ref<&GameManager::SignsSymptoms_pannel>("SignsSymptoms_pannel")
        .ref<&GameManager::WeekByWeek_Pannel>("WeekByWeek_Pannel")
        .ref<&GameManager::PregnancyDiet_Pannel>("PregnancyDiet_Pannel")
        .ref<&GameManager::PrentalCrare_Pannel>("PrentalCrare_Pannel")
        .ref<&GameManager::Exercises_Pannel>("Exercises_Pannel")
        .ref<&GameManager::ChildBirth_Pannel>("ChildBirth_Pannel")
        .ref<&GameManager::BirthControle_Pannel>("BirthControle_Pannel")
        .ref<&GameManager::NewBabyBorn_Pannel>("NewBabyBorn_Pannel")
        .ref<&GameManager::BabyDevelopment_Pannel>("BabyDevelopment_Pannel")
        .ref<&GameManager::ChiledHealth_Pannel>("ChiledHealth_Pannel")
        .ref<&GameManager::Infertility_Pannel>("Infertility_Pannel")
        .state<&GameManager::WeekActivePannel>("WeekActivePannel")
        .ref<&GameManager::WeekByWeekText>("WeekByWeekText")
        .ref<&GameManager::ParentalCareText>("ParentalCareText")
        .ref<&GameManager::ChildBirthText>("ChildBirthText")
        .ref<&GameManager::BirthControlText>("BirthControlText")
        .ref<&GameManager::NewBornText>("NewBornText")
        .ref<&GameManager::BabyDevelopmentText>("BabyDevelopmentText")
        .ref<&GameManager::ChildHealth>("ChildHealth")
        .ref<&GameManager::InfertilityText>("InfertilityText")
        .ref<&GameManager::ExercisesText>("ExercisesText")
        .ref<&GameManager::PregnancyDietText>("PregnancyDietText")
        .ref<&GameManager::SignsSymptomsText>("SignsSymptomsText")
        .ref<&GameManager::TenTipsForWomenText>("TenTipsForWomenText")
        .ref<&GameManager::PregnancyPlanningText>("PregnancyPlanningText")
        .ref<&GameManager::quitPanel>("quitPanel")
        .ref<&GameManager::PannelOne>("PannelOne")
        .ref<&GameManager::PannelTwo>("PannelTwo")
        .ref<&GameManager::ButtonOne>("ButtonOne")
        .ref<&GameManager::ButtonTwo>("ButtonTwo")
        .op<&GameManager::WeekByWeek_Buttn>("WeekByWeek_Buttn")
        .op<&GameManager::Parental_Care_Buttn>("Parental_Care_Buttn")
        .op<&GameManager::ChildBirth_Button>("ChildBirth_Button")
        .op<&GameManager::BirthControll_Button>("BirthControll_Button")
        .op<&GameManager::NewBorn_Button>("NewBorn_Button")
        .op<&GameManager::BabyDvelopment_Button>("BabyDvelopment_Button")
        .op<&GameManager::ChildHealth_Button>("ChildHealth_Button")
        .op<&GameManager::Infertility_Button>("Infertility_Button")
        .op<&GameManager::Exercises_Button>("Exercises_Button")
        .op<&GameManager::PregDiet_Button>("PregDiet_Button")
        .op<&GameManager::PregPlanning_Button>("PregPlanning_Button")
        .op<&GameManager::TenTips_Button>("TenTips_Button")
        .op<&GameManager::Symptoms_Button>("Symptoms_Button")
        .op<&GameManager::BackToHome_Button>("BackToHome_Button")
        .op<&GameManager::WeekByWeekBack_Buttn>("WeekByWeekBack_Buttn")
        .op<&GameManager::Button_One>("Button_One")
        .op<&GameManager::Button_Two>("Button_Two")
        .op<&GameManager::YesBtnCLicked>("YesBtnCLicked")
        .op<&GameManager::NoBtnClicked>("NoBtnClicked")
        .op<&GameManager::AppExitButton>("AppExitButton");
}

} // namespace cradle
