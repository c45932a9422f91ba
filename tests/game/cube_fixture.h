#pragma once
// A headless level board with the player cube, for the cube, finish, diamond and music tests.
//
// The cube's object layout (level scenes and cube-skin templates use the same one):
//
//   "Player"                  layer 0, local scale (0.4, 0.2, 0.4); stands centred on a tile: y = tile top +
//   0.1
//     Rigidbody               mass 1, useGravity true, isKinematic false, constraints FreezeRotation
//                             (dynamic so it falls when its tile goes away and touches the tiles; the jump
//                             component holds its velocity at zero while a hop tween moves it)
//     BoxCollider             size (1, 1, 1): the cube's 0.4 × 0.2 × 0.4 box
//     AudioSource             playOnAwake false: the contact-sound voice
//     PlayerJumpDotween       whatIsGround = 1 << 8 (the "ground" layer of the tiles)
//     PlayerControl           PlayerJump = the PlayerJumpDotween above; fallKillZone_Y −15
//     PlayerEffect            collisionSounds
//     "MoveCheckers"          local position (0, 0, 0), scale (1, 1, 1); its children's local positions are
//     in
//                             the cube's scaled space (world offset = local × (0.4, 0.2, 0.4)):
//       "RightForwardChecker" local (−2.5, −4.45, 0)  world offset (−1, −0.89, 0): inside the tile towards −x
//       "LeftForwardChecker"  local (0, −4.45, −2.5)  world offset (0, −0.89, −1): inside the tile towards −z
//       "RightBackChecker"    local (0, −4.45, 2.5)   world offset (0, −0.89, +1): inside the tile towards +z
//       "LeftBackChecker"     local (2.5, −4.45, 0)   world offset (+1, −0.89, 0): inside the tile towards +x
//       "GroundChecker"       local (0, −0.6, 0)      world offset (0, −0.12, 0): 0.02 under the bottom face,
//       so
//                             its 0.01-high box touches the tile under the cube and never the cube itself
//
// The direction probes sit 0.79 below the cube's bottom face, i.e. 0.79 below the top of the tile the cube
// stands on. A neighbouring tile is seen when its top lies between 0.8 below and (thickness − 0.79) above the
// current tile's top, so with the board's tiles 2 units thick every reachable tile (down to −0.785) and every
// wall up to 1.2 units high is found. Thinner tiles see less: keep the probes inside the neighbouring tiles.
//
//   tiles                     layer 8 ("ground"), scale (1, 2, 1), centre (x, top − 1, z), BoxCollider size
//   1,
//                             Platforms
//   "Main Camera"             tag "MainCamera", at the cube + (10, 10, 10), Euler (35.26, 225, 0): looking
//                             towards −x −z and down; Camera (field of view 60);
//                             CameraFollow {Target = "Player", offset (10, 10, 10)}
//   "LevelRun"                LevelStates, LevelManager (catalogue entry "level"); "Wallet" ResourceManager
//   "Music"                   AudioSource (volume 0.8, loop) and BackgroundMusic with three tracks
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/tween_service.h"
#include "game/cube/camera_follow.h"
#include "game/level/level_group.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/board/platforms.h"
#include "game/hud/player_control.h"
#include "game/cube/player_effect.h"
#include "game/cube/player_jump_dotween.h"
#include "game/level/star_level.h"
#include "game/mechanics/background_music.h"
#include "game/save/resource_manager.h"
#include "tests/support/game_test.h"

namespace marbo::game::testing {

constexpr int kGroundLayer = 8;
constexpr float kTileThickness = 2.f;
constexpr Vec3 kCubeScale{0.4f, 0.2f, 0.4f};
constexpr float kProbeDepth = 0.79f;  // below the cube's bottom face
constexpr float kGroundGap = 0.02f;   // between the bottom face and the standing probe
const Vec3 kCameraOffset{10, 10, 10};
const Vec3 kCameraEuler{35.26f, 225.f, 0.f};
constexpr float kCameraFovDegrees = 60.f;

/// A tile of the board: its cell and the height of its top face.
struct TileCell {
    int x = 0;
    int z = 0;
    float top = 0;
};

/// A test clip of `seconds` of silence.
inline std::shared_ptr<const AudioClip> MakeClip(const std::string& name, float seconds = 1.f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * kAudioSampleRate), 0);
    return clip;
}

/// Makes the player cube of the layout above, standing with its centre at `position`.
inline GameObject* MakePlayerCube(const Vec3& position) {
    GameObject* cube = GameObject::Create("Player");
    cube->transform().localPosition = position;
    cube->transform().localScale = kCubeScale;
    Rigidbody* body = cube->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    cube->AddComponent<BoxCollider>();
    cube->AddComponent<AudioSource>()->playOnAwake = false;
    PlayerJumpDotween* jump = cube->AddComponent<PlayerJumpDotween>();
    jump->whatIsGround = 1 << kGroundLayer;
    cube->AddComponent<PlayerControl>()->PlayerJump = jump;
    PlayerEffect* effect = cube->AddComponent<PlayerEffect>();
    effect->collisionSounds = {MakeClip("hit0", 0.2f), MakeClip("hit1", 0.2f)};

    GameObject* checkers = GameObject::Create("MoveCheckers");
    checkers->transform().SetParent(&cube->transform(), false);
    const float halfHeight = kCubeScale.y * 0.5f;
    const float probeY = -(halfHeight + kProbeDepth) / kCubeScale.y;
    const float step = 1.f / kCubeScale.x;
    auto probe = [&](const char* name, Vec3 local) {
        GameObject* p = GameObject::Create(name);
        p->transform().SetParent(&checkers->transform(), false);
        p->transform().localPosition = local;
    };
    probe("RightForwardChecker", {-step, probeY, 0});
    probe("LeftForwardChecker", {0, probeY, -step});
    probe("RightBackChecker", {0, probeY, step});
    probe("LeftBackChecker", {step, probeY, 0});
    probe("GroundChecker", {0, -(halfHeight + kGroundGap) / kCubeScale.y, 0});
    return cube;
}

/// Makes one floor tile of the layout above.
inline GameObject* MakeTile(const TileCell& cell, bool withPlatforms = true) {
    GameObject* tile =
        GameObject::Create("Tile (" + std::to_string(cell.x) + "," + std::to_string(cell.z) + ")");
    tile->layer = kGroundLayer;
    tile->transform().localPosition = {float(cell.x), cell.top - kTileThickness * 0.5f, float(cell.z)};
    tile->transform().localScale = {1, kTileThickness, 1};
    tile->AddComponent<BoxCollider>();
    if (withPlatforms) tile->AddComponent<Platforms>();
    return tile;
}

/// The cube's centre height when it stands on a tile whose top is at `top`.
inline float RestHeight(float top) {
    return top + kCubeScale.y * 0.5f;
}

/// Swipes along the screen diagonals, as `SwipeBy` takes them: right-forward hops one tile towards -x,
/// left-back one towards +x.
inline constexpr Vec2 kRightForward{100, 100};
inline constexpr Vec2 kLeftBack{-100, -100};

/// A 3 × 3 board of level tiles around the cell (0, 0).
inline std::vector<TileCell> FlatBoard() {
    std::vector<TileCell> tiles;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) tiles.push_back({x, z, 0.f});
    return tiles;
}

/// One engine with physics, tweens, scripted input and the null audio backend, a scene "level" with the
/// board, the cube, the camera, the level run, the wallet and the music, and a main menu scene "Start".
class CubeFixture : public marbo::game::test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        audio = &Audio::InstallNullBackend();
        engine = std::make_unique<Engine>();
        InstallPhysics(*engine);
        InstallTweens(*engine);
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        InstallInput(*engine, std::move(source));
        Random::InitState(7);

        entry.name = "Level 1";
        entry.levelKey = "cubeTest";
        entry.levelSceneName = "level";
        entry.maximumPlayerMoveToGetChallege = 10;
        group.levels = {&entry};

        engine->RegisterScene("level", [this](Scene&, std::string&) {
            BuildLevel();
            return true;
        });
        engine->RegisterScene("Start",
                              [](Scene&, std::string&) { return GameObject::Create("Menu") != nullptr; });
        engine->SetBuildOrder({"Start", "level"});
    }

    void TearDown() override {
        engine.reset();
        GameTest::TearDown();
    }

    /// Loads the level with `tiles` and the cube standing on the cell `cubeCell` (height from its tile),
    /// then lets it settle for a second (its first touch of the tile squashes it for a moment).
    void Load(std::vector<TileCell> tiles = FlatBoard(), TileCell cubeCell = {}) {
        board = std::move(tiles);
        cubeStart = {float(cubeCell.x), RestHeight(cubeCell.top), float(cubeCell.z)};
        for (const TileCell& t : board)
            if (t.x == cubeCell.x && t.z == cubeCell.z) cubeStart.y = RestHeight(t.top);
        ASSERT_TRUE(engine->LoadSceneNow("level"));
        Seconds(1.f);
    }

    /// Extra objects for one test, made at the end of the level's build.
    std::function<void()> extraObjects;

    void BuildLevel() {
        loses = wins = 0;
        winTimes.clear();
        GameObject::Create("Wallet")->AddComponent<ResourceManager>();
        GameObject* run = GameObject::Create("LevelRun");
        run->AddComponent<LevelStates>();
        LevelManager* manager = run->AddComponent<LevelManager>();
        manager->levelGroup = &group;
        manager->onLoseLevel.AddListener([this] { ++loses; });
        manager->onWinLevel.AddListener([this] {
            ++wins;
            winTimes.push_back(Time::time());
        });

        tiles.clear();
        for (const TileCell& t : board) tiles[{t.x, t.z}] = MakeTile(t);
        player = MakePlayerCube(cubeStart);

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().localPosition = cubeStart + kCameraOffset;
        camera->transform().SetEulerAngles(kCameraEuler);
        camera->AddComponent<Camera>()->fieldOfView = kCameraFovDegrees;
        CameraFollow* follow = camera->AddComponent<CameraFollow>();
        follow->Target = player;
        follow->offset = kCameraOffset;
        cameraObject = camera;

        GameObject* music = GameObject::Create("Music");
        AudioSource* voice = music->AddComponent<AudioSource>();
        voice->playOnAwake = false;
        voice->SetVolume(0.8f);
        voice->SetLoop(true);
        music->AddComponent<BackgroundMusic>()->audioClips = {MakeClip("track0", 30), MakeClip("track1", 30),
                                                              MakeClip("track2", 30)};
        if (extraObjects) extraObjects();
    }

    int64_t NextFrame() const { return Time::frameCount() + 1; }

    /// A press at `from` in the next frame and the release at `to` in the frame after, then both frames run.
    void Swipe(Vec2 from, Vec2 to) {
        InputEvent down;
        down.kind = InputEventKind::PointerDown;
        down.position = from;
        InputEvent up;
        up.kind = InputEventKind::PointerUp;
        up.position = to;
        const int64_t f = NextFrame();
        input->Add(f, down);
        input->Add(f + 1, up);
        Frames(2);
    }
    /// A drag of `delta` pixels from the middle of the screen.
    void SwipeBy(Vec2 delta) { Swipe({640, 360}, Vec2(640, 360) + delta); }
    /// A hop key pressed in the next frame and released one frame later.
    void PressKey(KeyCode key) {
        InputEvent down;
        down.kind = InputEventKind::KeyDown;
        down.key = key;
        InputEvent up = down;
        up.kind = InputEventKind::KeyUp;
        const int64_t f = NextFrame();
        input->Add(f, down);
        input->Add(f + 1, up);
        Frames(2);
    }

    /// Pixels from the bottom-left corner where the main camera, as it stands now, sees `world`.
    Vec2 Project(const Vec3& world) const {
        return Vec2(cameraObject.Get()->GetComponent<Camera>()->WorldToScreenPoint(world));
    }

    GameObject* cube() const { return player.Get(); }
    Vec3 cubePosition() const { return player.Get()->transform().position(); }
    PlayerJumpDotween* jump() const { return player.Get()->GetComponent<PlayerJumpDotween>(); }
    int moves() const { return LevelStates::Instance ? LevelStates::Instance->numberOfPlayerMoves : -1; }
    LevelStates::State state() const { return LevelStates::Instance->state; }
    /// The tile of a cell (also while the level is being built), or nullptr.
    GameObject* Tile(int x, int z) const {
        auto it = tiles.find({x, z});
        return it == tiles.end() ? nullptr : it->second.Get();
    }
    std::string ActiveSceneName() const { return SceneManager::GetActiveScene().name(); }

    std::unique_ptr<Engine> engine;
    ScriptedInputSource* input = nullptr;
    NullAudioBackend* audio = nullptr;
    StarLevel entry;
    LevelGroup group;
    std::vector<TileCell> board;
    std::map<std::pair<int, int>, Handle<GameObject>> tiles;
    Vec3 cubeStart{0, 0, 0};
    Handle<GameObject> player;
    Handle<GameObject> cameraObject;
    int loses = 0;
    int wins = 0;
    std::vector<float> winTimes;
};

}  // namespace marbo::game::testing
