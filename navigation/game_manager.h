#pragma once

#include "platform/component.h"
#include "platform/registration.h"

namespace cradle {

// The main screen: the home menu, the categories screen with one of the
// thirteen topics, the main toggle pair, the back key and the quit panel.
class GameManager : public Component {
public:
    SceneObject HomeMenu_Pannel;
    SceneObject Categories_Pannel;
    SceneObject PregnancyPlanning_Pannel;
    SceneObject TenTipsForWomen_pANNEL;
    SceneObject SignsSymptoms_pannel;
    SceneObject WeekByWeek_Pannel;
    SceneObject PregnancyDiet_Pannel;
    SceneObject PrentalCrare_Pannel;
    SceneObject Exercises_Pannel;
    SceneObject ChildBirth_Pannel;
    SceneObject BirthControle_Pannel;
    SceneObject NewBabyBorn_Pannel;
    SceneObject BabyDevelopment_Pannel;
    SceneObject ChiledHealth_Pannel;
    SceneObject Infertility_Pannel;

private:
    // The shown week page, refreshed from the tag lookup every frame. It may
    // be empty or name a page destroyed since, so it is tested before use.
    SceneObject WeekActivePannel;

public:
    SceneObject WeekByWeekText;
    SceneObject ParentalCareText;
    SceneObject ChildBirthText;
    SceneObject BirthControlText;
    SceneObject NewBornText;
    SceneObject BabyDevelopmentText;
    SceneObject ChildHealth;
    SceneObject InfertilityText;
    SceneObject ExercisesText;
    SceneObject PregnancyDietText;
    SceneObject SignsSymptomsText;
    SceneObject TenTipsForWomenText;
    SceneObject PregnancyPlanningText;
    SceneObject quitPanel;
    SceneObject PannelOne;
    SceneObject PannelTwo;
    SceneObject ButtonOne;
    SceneObject ButtonTwo;

    void start();
    void frame();

    void WeekByWeek_Buttn();
    void Parental_Care_Buttn();
    void ChildBirth_Button();
    void BirthControll_Button();
    void NewBorn_Button();
    void BabyDvelopment_Button();
    void ChildHealth_Button();
    void Infertility_Button();
    void Exercises_Button();
    void PregDiet_Button();
    void PregPlanning_Button();
    void TenTips_Button();
    void Symptoms_Button();

    void BackToHome_Button();
    void WeekByWeekBack_Buttn();
    void Button_One();
    void Button_Two();
    void YesBtnCLicked();
    void NoBtnClicked();
    void AppExitButton();

    static ComponentType registration();

private:
    // A topic is its title text and its content panel.
    struct Topic {
        SceneObject GameManager::*title;
        SceneObject GameManager::*panel;
    };
    void select_topic(Topic topic);
    void hide_active_week_page();
};

} // namespace cradle
