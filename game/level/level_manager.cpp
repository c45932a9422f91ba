#include "game/level/level_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/write_batch.h"
#include "engine/time/time.h"
#include "game/level/level_states.h"
#include "game/level/win_menu_manager.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelManager)

LevelManager* LevelManager::Instance = nullptr;

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
    t.Field("levelGroup", &LevelManager::levelGroup)
        .Field("onLoseLevel", &LevelManager::onLoseLevel)
        .Field("winMenuManager", &LevelManager::winMenuManager)
        .Field("onWinLevel", &LevelManager::onWinLevel)
        .Field("losePanel", &LevelManager::losePanel)
        .Field("winPanel", &LevelManager::winPanel);
    t.Method("LoseLevel", &LevelManager::LoseLevel)
        .Method("WinLevel", &LevelManager::WinLevel)
        .Method("RestartLevel", &LevelManager::RestartLevel)
        .Method("ExitLevel", &LevelManager::ExitLevel)
        .Method("SkipLevel", &LevelManager::SkipLevel);
}

namespace {

void Show(const Handle<GameObject>& object) {
    if (GameObject* o = object.Get()) o->SetActive(true);
}

}  // namespace

int CountDiamondsOnBoard() {
    int remaining = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Diamond"))
        if (!o->destroyPending()) ++remaining;
    return remaining;
}

void LevelManager::Awake() {
    Instance = this;
    // Looked up on creation, so the displays and the win panel may read the entry from their own first steps
    // whatever order the scene's objects start in. A catalogue set only after creation is read at scene
    // start.
    if (levelGroup) FindLevelData();
}

void LevelManager::Start() {
    if (!m_levelDataFound) FindLevelData();
    if (LevelStates::Instance) LevelStates::Instance->state = LevelStates::State::Playing;
}

void LevelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelManager::FindLevelData() {
    m_levelDataFound = true;
    const std::string& sceneName = SceneManager::GetActiveScene().name();
    thisLevelData = levelGroup ? levelGroup->GetLevelData(sceneName) : nullptr;
    levelIndex = levelGroup ? levelGroup->GetLevelIndex(thisLevelData) : -1;
    if (!thisLevelData) Log::Error("Level Data Not Found !");
}

void LevelManager::LoseLevel() {
    if (LevelStates::Instance) LevelStates::Instance->state = LevelStates::State::Lose;
    Time::SetTimeScale(0);
    Show(losePanel);
    onLoseLevel.Invoke();
    Log::Info("Lose !");
}

void LevelManager::WinLevel() {
    LevelStates* states = LevelStates::Instance;
    if (states) states->state = LevelStates::State::Win;
    const int collected = states ? states->NumberOfCollectedDiamond() : 0;
    const int moves = states ? states->NumberOfPlayerMoves() : 0;
    const int remaining = CountDiamondsOnBoard();
    const int limit = thisLevelData ? thisLevelData->maximumPlayerMoveToGetChallege : 0;
    // A scene without a catalogue entry has nothing to store: its panel shows this run's result alone.
    bool second = remaining == 0;
    bool third = thisLevelData && moves <= limit;
    {
        // The payment, the stars and the opened levels are saved as one: a game killed mid-way keeps the
        // whole win or none of it.
        WriteBatch win;
        if (ResourceManager::Instance)
            ResourceManager::Instance->AddDiamond(collected);
        else
            Log::Warning("WinLevel: no wallet, the run's diamonds were not paid in");

        if (thisLevelData) {
            levelGroup->OpenFollowingLevels(levelIndex);
            thisLevelData->SetIsGetFirstStar(true);
            thisLevelData->Open();
            second = thisLevelData->IsGetSecondStar() || second;
            thisLevelData->SetIsGetSecondStar(second);
            third = thisLevelData->IsGetThirdStar() || third;
            thisLevelData->SetIsGetThirdStar(third);
        }
    }

    WinMenuManager* panel = winMenuManager.Get();
    if (panel) {
        panel->SetDiamondCollectedResult(remaining + collected, collected, second);
        panel->SetPlayerMovesResult(limit, moves, third);
    }
    Show(winPanel);
    onWinLevel.Invoke();
    if (panel) panel->ShowStars(true, second, third);
    Log::Info("Win Level !");
}

void LevelManager::RestartLevel() {
    Time::SetTimeScale(1);
    const Scene& active = SceneManager::GetActiveScene();
    // A scene outside the build order (a test or tool scene) has no index to load by.
    if (active.buildIndex() >= 0)
        SceneManager::LoadScene(active.buildIndex());
    else
        SceneManager::LoadScene(active.name());
}

void LevelManager::ExitLevel() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Start");
}

void LevelManager::SkipLevel() {
    if (!thisLevelData) {
        Log::Warning("SkipLevel: this scene has no catalogue entry");
        return;
    }
    ResourceManager* wallet = ResourceManager::Instance;
    if (!wallet) {
        Log::Warning("SkipLevel: no wallet");
        return;
    }
    {
        // Paid and opened together, so a game killed between them never keeps the price without the levels.
        WriteBatch skip;
        if (!wallet->DecreaseDiamond(kSkipLevelPrice)) return;
        levelGroup->OpenFollowingLevels(levelIndex);
    }
    if (LevelStates::Instance) LevelStates::Instance->state = LevelStates::State::Win;
    if (const StarLevel* next = levelGroup->At(levelIndex + 1)) SceneManager::LoadScene(next->levelSceneName);
}

}  // namespace marbo::game
