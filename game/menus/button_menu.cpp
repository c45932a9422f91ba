/*
 * Switches the menu's pages by turning scene objects on and off. No variable records the current
 * page: the objects' own active flags are the state, and the back action reads them to decide what
 * to close. A forward step usually hides the main page, shows its target, sets "down" on the neon
 * title and the cube, and plays the click; going back undoes this. The back key reaches the same
 * back action through a pending flag and a frame number shared by the frame and physics callbacks,
 * so one press acts once.
 */
#include "game/menus/button_menu.h"
#include "game/menus/setting.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttonMenu)

namespace {

// A handle without an object counts as hidden, so the back action passes over a page that is not
// assigned.
bool Shown(const Handle<GameObject>& object) {
    GameObject* o = object.Get();
    return o && o->activeSelf();
}

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Tolerates a missing object or a missing animator, so a page without an animation can be opened
// the same way.
void EnableAnimator(const Handle<GameObject>& object) {
    if (GameObject* o = object.Get())
        if (Animator* animator = o->GetComponent<Animator>()) animator->SetEnabled(true);
}

}  // namespace

void buttonMenu::Start() {
    // The settings page starts inactive and may never open: the saved quality must hold from the start.
    Setting::ApplyStoredQuality();
    Report();
}

// A frame may run no physics step or several: the press is kept for the next step and acted on once.
void buttonMenu::FixedUpdate() {
    // The frame number stops a second physics step of the same frame from acting on the same
    // press. For example, a press seen by a step in frame 100 stores 100, and further steps in
    // frame 100 find the numbers equal and return.
    const bool pressedNow = Input::GetKeyDown(KeyCode::Escape) && m_backHandledFrame != Time::frameCount();
    if (!pressedNow && !m_backPending) return;
    m_backPending = false;
    m_backHandledFrame = Time::frameCount();
    backMainMenu();
}

void buttonMenu::Update() {
    // Keeps a press for a later step, because the key-down state is gone by the next frame. If a
    // step already answered it in this frame, the stored frame number matches and nothing is kept,
    // otherwise the next step would go back twice.
    if (Input::GetKeyDown(KeyCode::Escape) && m_backHandledFrame != Time::frameCount()) m_backPending = true;
}

Coroutine buttonMenu::ReportDesignEvent(std::string) {
    Log::Info("sent Analys");
    co_return;
}

void buttonMenu::Report() {
    StartCoroutine(ReportDesignEvent("menu"));
}

void buttonMenu::SetCubeDown(bool down) {
    if (GameObject* cube = menuCube.Get())
        if (Animator* animator = cube->GetComponent<Animator>()) animator->SetBool("down", down);
}

void buttonMenu::SetNeonDown(bool down) {
    if (Animator* animator = neonAnim.Get()) animator->SetBool("down", down);
}

void buttonMenu::Raise() {
    SetNeonDown(true);
    SetCubeDown(true);
}

// Does nothing without both a source and a clip. Stopping first makes a quick second click start
// the sound from the beginning.
void buttonMenu::playButtonSound() {
    AudioSource* source = audioSource.Get();
    if (!source || !buttonSound) return;
    source->SetClip(buttonSound);
    source->Stop();
    source->Play();
}

void buttonMenu::goTolevels() {
    Raise();
    EnableAnimator(levelPage);
    SetShown(page0, false);
    SetShown(levelPage, true);
    playButtonSound();
}

// Starts from the level page, whose opening has already set "down" on the neon title and the cube,
// so neither is touched here.
void buttonMenu::goToS1() {
    SetShown(levelPage, false);
    SetShown(s1levelPage, true);
    playButtonSound();
}

void buttonMenu::gotoLevel21() {
    if (GameObject* item = GameObject::Find("level21"))
        if (Button* button = item->GetComponent<Button>()) button->onClick.Invoke();
}

void buttonMenu::goToInfiniteis() {
    Report();
    SetNeonDown(true);
    playButtonSound();
    SetCubeDown(true);
    EnableAnimator(infinites);
    SetShown(page0, false);
    SetShown(infinites, true);
}

void buttonMenu::goToRecordMode() {
    SceneManager::LoadScene("infi");
    playButtonSound();
}

void buttonMenu::LoadInfiLevels(std::string lvlName) {
    GotoLevelx(std::move(lvlName));
}

void buttonMenu::GotoLevelx(std::string lvlName) {
    playButtonSound();
    SceneManager::LoadScene(lvlName);
}

void buttonMenu::goToShop() {
    Report();
    Raise();
    EnableAnimator(shop);
    SetShown(page0, false);
    // These two pages are hidden along with the main page because back closes just the shop and
    // then shows the main page; a page left active here would still be showing with it.
    SetShown(infinites, false);
    SetShown(s1levelPage, false);
    SetShown(shop, true);
    playButtonSound();
}

void buttonMenu::goToRankPage() {
    Report();
    SetNeonDown(true);
    playButtonSound();
    SetCubeDown(true);
    SetShown(page0, false);
    SetShown(rankpage, true);
}

void buttonMenu::goAboutUsAndSetting(bool isAbout) {
    Report();
    Raise();
    playButtonSound();
    SetShown(page0, false);
    if (isAbout) {
        EnableAnimator(aboutUs);
        SetShown(aboutUs, true);
        SetShown(setting, false);
    } else {
        SetShown(setting, true);
    }
}

void buttonMenu::goToControls() {
    playButtonSound();
    SetShown(setting, false);
    SetShown(controls, true);
}

// Popups lie over the open page, so neither that page nor the neon title and cube change. Closing
// is silent; opening plays the click.
void buttonMenu::ShowPopup(const Handle<GameObject>& popup, bool goIn) {
    if (!goIn) {
        SetShown(popup, false);
        return;
    }
    SetShown(popup, true);
    EnableAnimator(popup);
    playButtonSound();
}

void buttonMenu::GoToDiamondMenu(bool goIn) {
    ShowPopup(diamondBuy, goIn);
}
void buttonMenu::GoToDiamondMenuWithCheck() {
    GoToDiamondMenu(true);
}
void buttonMenu::GoToEnergyMenu(bool goIn) {
    ShowPopup(energyMenu, goIn);
}
void buttonMenu::GoToConvert(bool goIn) {
    ShowPopup(convert, goIn);
}

void buttonMenu::backMainMenu() {
    // Open popups are closed together, without a sound, and the page beneath stays as it is.
    // Another back action is needed to leave that page.
    if (Shown(diamondBuy) || Shown(energyMenu) || Shown(giftMenu) || Shown(nameInput)) {
        for (const Handle<GameObject>* popup : {&diamondBuy, &energyMenu, &giftMenu, &nameInput})
            SetShown(*popup, false);
        return;
    }
    // Controls go back one level, to the settings, and return before the code below can bring up
    // the main page.
    if (Shown(controls)) {
        SetShown(controls, false);
        SetShown(setting, true);
        playButtonSound();
        return;
    }
    bool nothingOpen = false;
    // At most one page is closed per call, the first active one in this order. The first group's
    // map also leads straight to the main page, not to the level page.
    if (Shown(levelPage)) {
        SetShown(levelPage, false);
    } else if (Shown(shop)) {
        // Returns before anything has changed, so the shop stays open and no click is heard.
        if (Shown(TimedRewardMenu)) return;
        SetShown(shop, false);
    } else if (Shown(s1levelPage)) {
        SetShown(s1levelPage, false);
    } else if (Shown(infinites)) {
        SetShown(infinites, false);
    } else if (Shown(rankpage)) {
        SetShown(rankpage, false);
    } else if (Shown(aboutUs)) {
        SetShown(aboutUs, false);
    } else if (Shown(setting)) {
        SetShown(setting, false);
    } else {
        nothingOpen = true;
    }
    SetNeonDown(false);
    SetShown(energyMenu, false);
    SetShown(diamondBuy, false);
    SetShown(page0, true);
    SetShown(exitMenu, false);
    SetCubeDown(false);
    playButtonSound();
    if (!nothingOpen) return;
    // On the bare main page the back key asks whether to leave the game.
    SetShown(exitMenu, true);
    EnableAnimator(exitMenu);
    SetCubeDown(true);
    playButtonSound();
}

// Raises the cube but not the neon title: the back action had already cleared the neon's "down"
// before it showed the confirmation.
void buttonMenu::returnFromExit() {
    SetShown(exitMenu, false);
    SetCubeDown(false);
}

void buttonMenu::Exit() {
    Application::Quit();
}

// The name must match exactly, including case; any other value opens nothing.
void buttonMenu::visitSites(std::string where) {
    if (where == "dorrik")
        Application::OpenURL(secondMakerSite);
    else if (where == "veltrim")
        Application::OpenURL(makerSite);
}

void buttonMenu::spinnerAnalys() {
    Report();
}

}  // namespace marbo::game
