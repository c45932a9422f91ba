/*
 * Runs the page where the player picks a leaderboard name. Confirming calls saveName, which goes
 * through the special cases in a fixed order (offline, unchanged, maintenance name, code mode,
 * empty or prompt) before it checks the name against both boards' lists. The stored user name in
 * PlayerPrefs is the state shared with the rest of the game, and a coroutine keeps the label that
 * shows it current. Text is read through Entered and written through PutInField, so the field and
 * its label stay in step.
 */
#include "game/online/save_player_name.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "game/online/highscore1.h"
#include "game/online/highscore2.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(SavePlayerName)

void SavePlayerName::Describe(marbo::TypeBuilder<SavePlayerName>& t) {
    // These strings are the names by which the fields are described, so an odd spelling such as
    // "selctNamePage" has to stay as long as data uses it. The two check lists and `UserTrue` are
    // left out because they are run-time state.
    t.Field("playerText", &SavePlayerName::playerText)
        .Field("screenText", &SavePlayerName::screenText)
        .Field("InfiText1", &SavePlayerName::InfiText1)
        .Field("InfiText2", &SavePlayerName::InfiText2)
        .Field("selctNamePage", &SavePlayerName::selctNamePage)
        .Field("inputfieldName", &SavePlayerName::inputfieldName)
        .Field("errText", &SavePlayerName::errText)
        .Field("highscore1", &SavePlayerName::highscore1)
        .Field("highscore2", &SavePlayerName::highscore2);
    t.Method("saveName", &SavePlayerName::saveName).Method("GoToSelectName", &SavePlayerName::GoToSelectName);
}

namespace {

// A random name fits this limit: "Player" and at most seven digits make 13 characters.
constexpr int kNameLimit = 14;
constexpr float kRefreshSeconds = 5.f;
// The field's own prompt, in either language; confirming it asks for a random name.
constexpr const char* kPromptPersian = "انتخاب نام";
constexpr const char* kPromptEnglish = "Choose name";

/// Compares without stopping at the first difference, so the time taken tells nothing about the code.
bool SameSecret(const std::string& given, const std::string& secret) {
    // An empty secret matches nothing, which keeps the grant off while no code is set; it also
    // keeps the modulo below from dividing by zero.
    if (secret.empty()) return false;
    // A difference in length alone leaves `diff` non-zero: lengths 2 and 4 give 6. The wrapped
    // index below keeps a longer input within the secret.
    size_t diff = given.size() ^ secret.size();
    for (size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(secret[i % secret.size()]);
    return diff == 0;
}

}  // namespace

void SavePlayerName::Start() {
    RefreshScreenText();
    if (Text* t = InfiText1.Get()) t->text = std::to_string(SaveKeys::kHighscore1.Get());
    if (Text* t = InfiText2.Get()) t->text = std::to_string(SaveKeys::kHighscore2.Get());
    if (InputField* f = inputfieldName.Get()) f->characterLimit = kNameLimit;
    // The coroutine waits before its first refresh, so the label has to be filled above or it
    // would lag by five seconds.
    StartCoroutine(RefreshEveryFiveSeconds());
}

Coroutine SavePlayerName::RefreshEveryFiveSeconds() {
    for (;;) {
        co_await WaitForSeconds{kRefreshSeconds};
        RefreshScreenText();
    }
}

// Opening also switches the page's Animator on, after the page is active; closing leaves the
// Animator as it is.
void SavePlayerName::GoToSelectName(bool goIn) {
    GameObject* page = selctNamePage.Get();
    if (!page) return;
    page->SetActive(goIn);
    if (goIn)
        if (Animator* a = page->GetComponent<Animator>()) a->SetEnabled(true);
}

std::string SavePlayerName::Entered() const {
    const Text* t = playerText.Get();
    return t ? t->text : std::string();
}

void SavePlayerName::PutInField(const std::string& text) {
    if (InputField* f = inputfieldName.Get()) f->SetText(text);
    // The label takes the field's own text rather than the argument, so Entered returns what the
    // field really holds.
    if (Text* t = playerText.Get()) t->text = inputfieldName.Get() ? inputfieldName.Get()->text() : text;
}

void SavePlayerName::RefreshScreenText() {
    if (Text* t = screenText.Get()) t->text = PlayerPrefs::GetString(SaveKeys::kUsername.key, "");
}

void SavePlayerName::ShowError(const char* text) {
    if (Text* t = errText.Get()) t->text = text;
}

// Needs board 1's list to be present, since it is dereferenced at once; saveName returns earlier
// when it is not. Names must match exactly, including case.
bool SavePlayerName::NameTaken(const std::string& name) const {
    const std::vector<Highscore>& one = *highscoreForCheck1;
    for (size_t i = 0; i < one.size(); ++i) {
        if (one[i].username == name) return true;
        // Board 2 is compared only as far as board 1's list reaches.
        if (highscoreForCheck2 && i < highscoreForCheck2->size() && (*highscoreForCheck2)[i].username2 == name)
            return true;
    }
    return false;
}

void SavePlayerName::saveName() {
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    const std::string t = Entered();
    const std::string s = PlayerPrefs::GetString(SaveKeys::kUsername.key, "");
    // An unchanged name closes the page without touching the boards. This also covers an empty
    // field while no name is stored.
    if (t == s) {
        GoToSelectName(false);
        return;
    }
    const std::string maintenanceName = Settings::GetString("prize.maintenanceName");
    if (!maintenanceName.empty() && t == maintenanceName) {
        UserTrue = true;
        ShowError("لطفا کد را وارد کنید");
        PutInField("");
        return;
    }
    // In code mode the text is taken as a code and not as a name. Right or wrong, the field is
    // emptied and the page closes, with no message to tell the two apart.
    if (UserTrue) {
        if (SameSecret(t, Settings::GetString("prize.maintenanceCode")) && ResourceManager::Instance)
            ResourceManager::Instance->AddDiamond(Settings::GetInt("prize.maintenanceAmount", 0));
        PutInField("");
        GoToSelectName(false);
        return;
    }
    if (t.empty() || t == kPromptPersian || t == kPromptEnglish) {
        // A stored name is simply put back and the page stays open. With none stored, a confirmed
        // prompt gets a random name, which then goes through the same checks by the call to
        // saveName.
        PutInField(s);
        if (Entered().empty()) {
            PutInField("Player" + std::to_string(Random::Range(0, 9999999)));
            saveName();
        }
        RefreshScreenText();
        return;
    }
    Highscore1* one = highscore1.Get();
    Highscore2* two = highscore2.Get();
    // NameTaken reads the lists as they stand once these calls return; a list that arrives later
    // counts at the next confirmation.
    if (one) one->DownloadHighscores();
    if (two) two->DownloadHighscores();
    // Without board 1's list of this scene the name cannot be checked: nothing is saved yet.
    if (!highscoreForCheck1) return;
    if (NameTaken(t)) {
        PutInField(s);
        PlayerPrefs::DeleteKey(SaveKeys::kUsername.key);
        ShowError(Localization::GetText("NAME_TAKEN").c_str());
        RefreshScreenText();
        return;
    }
    // `s` was read before the store changes, so the entries under the old name can still be
    // removed. The calls that add the scores take no name and run after the new one is stored.
    if (one) one->deletePlayer(s);
    if (two) two->deletePlayer(s);
    PlayerPrefs::SetString(SaveKeys::kUsername.key, t);
    RefreshScreenText();
    if (one) one->AddPlayerHighScore();
    if (two) two->AddPlayerHighScore();
    GoToSelectName(false);
}

}  // namespace marbo::game
