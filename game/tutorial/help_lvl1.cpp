/*
 * Runs the first level's guide around one page counter, thisPage, which taps, the taught swipe and
 * the sensor flags polled in Update all push forward. The handlers open or close the panel and
 * give or take the cube's control, while pages come up only in NextPage, a frame after it is
 * started. Sensor events mostly ask for the next page rather than a fixed one, so the page they
 * bring depends on the counter's value at that moment. Waits are coroutines, so Update goes on
 * polling during them.
 */
#include "game/tutorial/help_lvl1.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/board/platforms.h"
#include "game/mechanics/end_sakoo.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(helpLvl1)

void helpLvl1::Describe(marbo::TypeBuilder<helpLvl1>& t) {
    t.Field("textPages", &helpLvl1::textPages)
        .Field("TextAnimator", &helpLvl1::TextAnimator)
        .Field("cubesAnimator", &helpLvl1::cubesAnimator)
        .Field("EndAnimator", &helpLvl1::EndAnimator)
        .Field("kharcube", &helpLvl1::kharcube)
        .Field("playerControl", &helpLvl1::playerControl)
        .Field("PlayerEffect", &helpLvl1::PlayerEffect)
        .Field("twoWay", &helpLvl1::twoWay)
        .Field("AlmasStation", &helpLvl1::AlmasStation)
        .Field("EndAnimStation", &helpLvl1::EndAnimStation)
        .Field("kharCheck", &helpLvl1::kharCheck)
        .Field("EndStaion", &helpLvl1::EndStaion)
        .Field("handAnimated", &helpLvl1::handAnimated)
        .Field("panel", &helpLvl1::panel)
        .Field("PlayerJump", &helpLvl1::PlayerJump)
        .Field("blockerPanel", &helpLvl1::blockerPanel)
        .Field("audioSource", &helpLvl1::audioSource)
        .Field("DeadSound", &helpLvl1::DeadSound);
    t.Method("readIt", &helpLvl1::readIt);
}

void helpLvl1::Start() {
    StartCoroutine(Talk());
    SetControl(false);
    // Must come before ShowPanel, which works through this handle and does nothing while it is
    // empty.
    thisAnimator = Handle<Animator>(GetComponent<Animator>());
    ShowPanel(true);
    canTap = true;
    thisPage = 0;
}

// Acts on the page being left, not the one to come. In cases 1 to 6 the counter stays as it is,
// and a later HelpAfter moves it on.
void helpLvl1::readIt() {
    checkPlayerMove = false;
    if (canTap) {
        switch (thisPage) {
            case 1:
                if (Animator* cubes = cubesAnimator.Get()) cubes->SetEnabled(true);
                ShowPanel(false);
                StartCoroutine(HelpAfter(kSecondPageDelay));
                // Watching starts at 7 s, one second after HelpAfter asks for page 2. By then
                // thisPage is 2, so the swipe's call to readIt takes case 2; with thisPage still 1
                // it would run this case again.
                StartCoroutine(SwipeWatch());
                Show(blockerPanel, true);
                break;
            case 2:
                ShowPanel(false);
                SetControl(true);
                if (PlayerJumpDotween* jump = PlayerJump.Get()) {
                    Transform& cube = jump->transform();
                    Tweens::DoMoveY(cube, cube.position().y + 0.03f, 0.2f);
                }
                Show(handAnimated, false);
                Show(blockerPanel, false);
                break;
            // These pages only close the panel and return control; the next page waits for a
            // sensor, not for another tap.
            case 3:
            case 4:
            case 5:
            case 6:
                ShowPanel(false);
                SetControl(true);
                break;
            // Page 0 in the normal course: the panel stays open and only its text changes.
            default:
                StartCoroutine(NextPage());
                StartCoroutine(TextPulse());
                StartCoroutine(Talk());
                break;
        }
    }
    // Started for ignored taps too, but these don't prolong the first wait: after taps at 0 s and
    // 0.5 s, the first timer still sets canTap at 0.7 s.
    StartCoroutine(TapCooldown());
}

void helpLvl1::Update() {
    WatchSwipe();
    if (Landed(twoWay)) {
        StartCoroutine(Talk());
        StartCoroutine(HelpAfter(0));
        if (playerColidCheckLevel1* sensor = twoWay.Get()) sensor->SetEnabled(false);
        SetControl(false);
        Show(panel, false);
    }
    if (Landed(EndAnimStation)) {
        if (Animator* end = EndAnimator.Get()) end->SetEnabled(true);
        if (GameObject* block = kharcube.Get())
            Tweens::DoMoveY(block->transform(), block->transform().position().y - 2.f, 2.f);
    }
    // Sets the counter outright, because page 4 may or may not have been shown. Page 3 is hidden
    // here in case it is still up; NextPage then hides page 4, raises the counter from 4 to 5 and
    // shows page 5 either way.
    if (Landed(AlmasStation)) {
        if (textPages.size() > 3) Show(textPages[3], false);
        thisPage = 4;
        StartCoroutine(Talk());
        StartCoroutine(HelpAfter(0));
        ShowPanel(true);
        SetControl(false);
    }
    if (Landed(kharCheck)) {
        if (AudioSource* source = audioSource.Get(); source && DeadSound) source->PlayOneShot(DeadSound);
        StartCoroutine(Talk());
        // The panel waits three seconds, and control is not taken away here, unlike at the
        // stations that bring their page at once.
        StartCoroutine(HelpAfter(3));
        if (GameObject* block = kharcube.Get())
            if (Platforms* tile = block->GetComponent<Platforms>()) tile->colideOnTop = true;
    }
    if (Landed(EndStaion)) {
        StartCoroutine(Talk());
        StartCoroutine(HelpAfter(0));
        SetControl(false);
        // The finish is looked up by its object name, so renaming "sensor" in the scene would
        // leave its win menu flag untouched.
        if (GameObject* finish = GameObject::Find("sensor"))
            if (EndSakoo* end = finish->GetComponent<EndSakoo>()) end->winMenuAvailable = false;
    }
}

void helpLvl1::WatchSwipe() {
    if (!checkPlayerMove) return;
    if (Input::GetMouseButtonDown(0)) {
        startTouchPoint = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        // Both limits must be exceeded in one drag: 10 right and 4 up counts, 10 right and 3 up
        // does not. A drag that falls short leaves checkPlayerMove set, so the player can try
        // again.
        const Vec2 d = Input::mousePosition() - startTouchPoint;
        if (d.x > kSwipeMinX && d.y > kSwipeMinY) {
            readIt();
            if (PlayerJumpDotween* jump = PlayerJump.Get())
                jump->Jump(PlayerJumpDotween::Diraction::RightForward);
        }
    }
}

// Clearing the flag turns a landing into a single event. Left set, it would make Update start the
// same coroutines again on every frame. A sensor that is not linked reads as no landing.
bool helpLvl1::Landed(const Handle<playerColidCheckLevel1>& sensor) {
    playerColidCheckLevel1* s = sensor.Get();
    if (!s || !s->playerOnTop) return false;
    s->playerOnTop = false;
    return true;
}

Coroutine helpLvl1::Talk() {
    co_await WaitForSeconds{0.5f};
    // Inside this class the member PlayerEffect hides the type of the same name, hence the game::
    // qualifier.
    if (game::PlayerEffect* effect = PlayerEffect.Get()) effect->Talk();
}

void helpLvl1::ShowPanel(bool on) {
    if (Animator* animator = thisAnimator.Get()) animator->SetBool("bool", on);
}

// The counter is read after the one-frame wait, so a value set by the caller in the meantime is
// the one that counts. Both bounds are tested before indexing, since a negative number cast to
// size_t would become huge.
Coroutine helpLvl1::NextPage() {
    co_await NextFrame{};
    if (thisPage >= 0 && static_cast<size_t>(thisPage) < textPages.size()) Show(textPages[thisPage], false);
    ++thisPage;
    // The pages are laid out for every way through the level; a page past the last shows nothing.
    if (thisPage >= 0 && static_cast<size_t>(thisPage) < textPages.size()) Show(textPages[thisPage], true);
}

Coroutine helpLvl1::HelpAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    ShowPanel(true);
    StartCoroutine(NextPage());
    StartCoroutine(Talk());
}

Coroutine helpLvl1::TapCooldown() {
    canTap = false;
    co_await WaitForSeconds{kTapCooldown};
    canTap = true;
}

// Raises the animator's flag for 0.2 s. The handle is resolved again after the wait, as the
// animator may be gone by then.
Coroutine helpLvl1::TextPulse() {
    if (Animator* text = TextAnimator.Get()) text->SetBool("bool", true);
    co_await WaitForSeconds{0.2f};
    if (Animator* text = TextAnimator.Get()) text->SetBool("bool", false);
}

Coroutine helpLvl1::SwipeWatch() {
    co_await WaitForSeconds{kSwipeWatchDelay};
    checkPlayerMove = true;
}

void helpLvl1::SetControl(bool on) {
    PlayerControl* control = playerControl.Get();
    if (!control) return;
    // The swipe reader was off while the page was read, so the press it remembers is an old one: the tap
    // that hands control over must not be read as a drag from there.
    if (on) control->startTouchPoint = Input::mousePosition();
    control->SetEnabled(on);
}

void helpLvl1::Show(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace marbo::game
