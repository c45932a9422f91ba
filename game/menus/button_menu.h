#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"

namespace marbo::game {

/// The main menu's controller: switches between the main page, the full pages (level groups, the first
/// group's map, endless modes, shop, ranking, settings, about) and the popups (diamond, energy, converter,
/// gift, player name, exit confirmation); loads levels and the endless modes, opens the maker pages and
/// answers the device's back key. Its operations are what the menu's buttons call.
class buttonMenu : public marbo::Component {
    MARBO_COMPONENT(buttonMenu)
  public:
    /// The large decorative cube; its animator's "down" is true while a page or the exit confirmation shows.
    marbo::Handle<marbo::GameObject> menuCube;
    marbo::Handle<marbo::GameObject> page0;
    marbo::Handle<marbo::GameObject> shop;
    /// A popup over the shop; while it shows, the back key does nothing.
    marbo::Handle<marbo::GameObject> TimedRewardMenu;
    marbo::Handle<marbo::GameObject> levelPage;
    marbo::Handle<marbo::GameObject> infinites;
    marbo::Handle<marbo::GameObject> s1levelPage;
    marbo::Handle<marbo::GameObject> setting;
    /// The controls page, opened from the settings; back returns to the settings.
    marbo::Handle<marbo::GameObject> controls;
    marbo::Handle<marbo::GameObject> energyMenu;
    marbo::Handle<marbo::GameObject> rankpage;
    marbo::Handle<marbo::GameObject> giftMenu;
    marbo::Handle<marbo::GameObject> nameInput;
    marbo::Handle<marbo::GameObject> diamondBuy;
    marbo::Handle<marbo::GameObject> aboutUs;
    marbo::Handle<marbo::GameObject> convert;
    marbo::Handle<marbo::GameObject> exitMenu;
    /// The neon title; bool "down".
    marbo::Handle<marbo::Animator> neonAnim;
    marbo::Handle<marbo::AudioSource> audioSource;
    std::shared_ptr<const marbo::AudioClip> buttonSound;

    /// Web pages of the two maker studios, opened by visitSites("veltrim") and visitSites("dorrik").
    std::string makerSite = "https://veltrim.example.com";
    std::string secondMakerSite = "https://dorrik.example.com";

    void goTolevels();
    void goToS1();
    /// Taps the level-map item named "level21" as the player would.
    void gotoLevel21();
    void goToInfiniteis();
    void goToRecordMode();
    void LoadInfiLevels(std::string lvlName);
    void GotoLevelx(std::string lvlName);
    void goToShop();
    void goToRankPage();
    void goAboutUsAndSetting(bool isAbout);
    /// From the settings to the controls page.
    void goToControls();
    void GoToDiamondMenu(bool goIn);
    void GoToDiamondMenuWithCheck();
    void GoToEnergyMenu(bool goIn);
    void GoToConvert(bool goIn);
    /// The back action: closes the popups first, else the open page, else opens the exit confirmation.
    void backMainMenu();
    void returnFromExit();
    void Exit();
    void visitSites(std::string where);
    void playButtonSound();
    void spinnerAnalys();
    /// The design-event report: a one-step sequence that logs "sent Analys".
    marbo::Coroutine ReportDesignEvent(std::string designEvent);

    void Start() override;
    /// Answers the back key at the first physics step after it went down, once per press.
    void FixedUpdate() override;
    void Update() override;

    static void Describe(marbo::TypeBuilder<buttonMenu>& t) {
        t.Field("menuCube", &buttonMenu::menuCube)
            .Field("page0", &buttonMenu::page0)
            .Field("shop", &buttonMenu::shop)
            .Field("TimedRewardMenu", &buttonMenu::TimedRewardMenu)
            .Field("levelPage", &buttonMenu::levelPage)
            .Field("infinites", &buttonMenu::infinites)
            .Field("s1levelPage", &buttonMenu::s1levelPage)
            .Field("setting", &buttonMenu::setting)
            .Field("controls", &buttonMenu::controls)
            .Field("energyMenu", &buttonMenu::energyMenu)
            .Field("rankpage", &buttonMenu::rankpage)
            .Field("giftMenu", &buttonMenu::giftMenu)
            .Field("nameInput", &buttonMenu::nameInput)
            .Field("diamondBuy", &buttonMenu::diamondBuy)
            .Field("aboutUs", &buttonMenu::aboutUs)
            .Field("convert", &buttonMenu::convert)
            .Field("exitMenu", &buttonMenu::exitMenu)
            .Field("neonAnim", &buttonMenu::neonAnim)
            .Field("audioSource", &buttonMenu::audioSource)
            .Field("buttonSound", &buttonMenu::buttonSound)
            .Field("makerSite", &buttonMenu::makerSite)
            .Field("secondMakerSite", &buttonMenu::secondMakerSite);
        t.Method("goTolevels", &buttonMenu::goTolevels)
            .Method("goToS1", &buttonMenu::goToS1)
            .Method("gotoLevel21", &buttonMenu::gotoLevel21)
            .Method("goToInfiniteis", &buttonMenu::goToInfiniteis)
            .Method("goToRecordMode", &buttonMenu::goToRecordMode)
            .Method("LoadInfiLevels", &buttonMenu::LoadInfiLevels)
            .Method("GotoLevelx", &buttonMenu::GotoLevelx)
            .Method("goToShop", &buttonMenu::goToShop)
            .Method("goToRankPage", &buttonMenu::goToRankPage)
            .Method("goAboutUsAndSetting", &buttonMenu::goAboutUsAndSetting)
            .Method("goToControls", &buttonMenu::goToControls)
            .Method("GoToDiamondMenu", &buttonMenu::GoToDiamondMenu)
            .Method("GoToDiamondMenuWithCheck", &buttonMenu::GoToDiamondMenuWithCheck)
            .Method("GoToEnergyMenu", &buttonMenu::GoToEnergyMenu)
            .Method("GoToConvert", &buttonMenu::GoToConvert)
            .Method("backMainMenu", &buttonMenu::backMainMenu)
            .Method("returnFromExit", &buttonMenu::returnFromExit)
            .Method("Exit", &buttonMenu::Exit)
            .Method("visitSites", &buttonMenu::visitSites)
            .Method("playButtonSound", &buttonMenu::playButtonSound)
            .Method("spinnerAnalys", &buttonMenu::spinnerAnalys);
    }

  private:
    void Report();
    /// "down" true on the neon title and the menu cube.
    void Raise();
    void SetCubeDown(bool down);
    void SetNeonDown(bool down);
    void ShowPopup(const marbo::Handle<marbo::GameObject>& popup, bool goIn);
    bool m_backPending = false;
    int m_backHandledFrame = -1;
};

}  // namespace marbo::game
