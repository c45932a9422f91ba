// The cube's talk on the shipped boards: the move-count bubble of lvl2 (English only, checked every 2 s),
// the trigger bubble of lvl3 (any language, once), and the bubble's text typed out letter by letter.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"
#include "game/level/level_states.h"
#include "game/text/auto_type.h"
#include "game/text/colider_object_for_talk.h"
#include "game/text/player_level_talk_manager.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

class TalkTest : public ShippedGameTest {
  protected:
    // The language is set before the scene loads, so the scene starts in it. The manager is looked
    // up again on every call, because a pointer from an earlier scene must not be used after the
    // next load.
    void Load(const char* scene, const char* language) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Frames(2);
        talk = GameObject::FindObjectOfType<PlayerLevelTalkManager>();
        ASSERT_NE(talk, nullptr);
    }
    // A missing canvas counts as a hidden bubble; Get() is tested first so that a null reference
    // is not followed.
    bool BubbleShown() const { return talk->talkCanvas.Get() && talk->talkCanvas->activeSelf(); }
    static Text* BubbleText() {
        GameObject* o = GameObject::Find("BubbleText");
        return o ? o->GetComponent<Text>() : nullptr;
    }
    PlayerLevelTalkManager* talk = nullptr;
};

TEST_F(TalkTest, TheMoveTalkShowsWithinTwoSecondsOfTheThirdMoveInEnglishOnly) {
    for (const char* language : {"EN", "DE", "FA"}) {
        SCOPED_TRACE(language);
        Load("lvl2", language);
        ASSERT_NE(LevelStates::Instance, nullptr);
        PastSeconds(0.1f);
        for (int i = 0; i < 3; ++i) LevelStates::Instance->PlayerMoved();
        // Slightly more than one 2 s checking interval, so a check falls inside the wait wherever
        // the interval stood when the third move was made.
        Seconds(2.05f);
        const bool english = std::string(language) == "EN";
        EXPECT_EQ(BubbleShown(), english);
        if (!english) continue;
        EXPECT_FALSE(talk->isAvailable) << "shown once";
        Animator* away = talk->textAnimation.Get();
        ASSERT_NE(away, nullptr);
        // The animator is still off while the bubble can be read. It is switched on only once
        // DisableTalkXTime has passed, which the wait below steps over.
        EXPECT_FALSE(away->enabled());
        Seconds(talk->DisableTalkXTime + 0.1f);
        EXPECT_TRUE(away->enabled()) << "the bubble's animator takes it away";
    }
}

TEST_F(TalkTest, TheTriggerTalksOnceInAnyLanguageAndTypesItsTextLetterByLetter) {
    Load("lvl3", "FA");
    GameObject* trigger = GameObject::Find("TalkTrigger");
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(player, nullptr);
    ColiderObjectForTalk* sensor = trigger->GetComponent<ColiderObjectForTalk>();
    // The handler is called directly, so no cube has to travel across the board. The foreign
    // object goes first: once the player has triggered the talk, a refusal would prove nothing.
    sensor->OnTriggerEnter(*GameObject::Create("Block"));
    EXPECT_FALSE(BubbleShown()) << "only the cube makes it talk";
    sensor->OnTriggerEnter(*player);
    ASSERT_TRUE(BubbleShown());
    EXPECT_FALSE(talk->availableColider);

    // Typing starts 0.2 s after the bubble comes up, one whole letter each 0.04 s.
    Frames(1);
    const AutoType* typer = GameObject::FindObjectOfType<AutoType>();
    ASSERT_NE(typer, nullptr);
    const std::string full = Localization::GetText("TALK_LVL3_PLATE");
    EXPECT_EQ(typer->fullText, full);
    const std::vector<Utf8CodePoint> letters = DecodeUtf8(full);
    // With a start delay of 0.2 s and 0.04 s a letter this is 0.2 + 5 x 0.04 + 0.01 = 0.41 s: at
    // least five letters are out and the text is not complete.
    Seconds(typer->PlayAfter + 5 * typer->typeSpeed + 0.01f);
    const std::string shown = BubbleText()->text;
    EXPECT_GE(DecodeUtf8(shown).size(), 5u);
    EXPECT_LT(DecodeUtf8(shown).size(), letters.size());
    // Persian letters take more than one byte in UTF-8. Lengths are therefore counted in decoded
    // code points, while this comparison works on the bytes typed so far.
    EXPECT_EQ(full.compare(0, shown.size(), shown), 0) << "a prefix of whole letters";
    Seconds((letters.size() - 5) * typer->typeSpeed);
    EXPECT_EQ(BubbleText()->text, full) << "n letters take n x typeSpeed";

    // A second entry does nothing: the bubble's close sequence is not started again.
    Seconds(talk->DisableTalkXTime);
    // The first talk has switched the animator on by now. Turning it off by hand makes a restarted
    // close sequence visible, since that would enable it again after DisableTalkXTime.
    talk->textAnimation->SetEnabled(false);
    sensor->OnTriggerEnter(*player);
    Seconds(talk->DisableTalkXTime + 0.1f);
    EXPECT_FALSE(talk->textAnimation->enabled());
}

}  // namespace
}  // namespace marbo::game::test
