#pragma once
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The gliding cube of the endless scenes (its object is named "Player"). A tap (S or Space, a click or a
/// touch) turns its heading between −x and −z and leaves a tap flash; the first click or touch starts the
/// glide. The cube moves by setting its position each frame while gravity still acts on its body, so it
/// drops where no tile is under it; once below −4.3 the run is lost: the lost panel opens with this run's
/// score, the diamonds and the best score, which is saved under "highscore1" ("infi") or "highscore2".
class infiPlayer : public marbo::Component {
    MARBO_COMPONENT(infiPlayer)
  public:
    /// Height under which the run is lost.
    static constexpr float kLoseHeight = -4.3f;
    /// Seconds a tap flash stays.
    static constexpr float kHaleLifetime = 0.9f;

    /// true in "infi", false in "infi 2": chooses the best-score key and the skin recolouring.
    bool isInfi1 = true;
    /// Heading: true glides along −x, false along −z.
    bool right = false;
    /// Strength of the world's gravity set at scene start.
    int grav = 25;
    /// The cube's own transform's object.
    marbo::Handle<marbo::GameObject> playerTransform;
    /// The lost panel, hidden until the run is lost, and its animator.
    marbo::Handle<marbo::GameObject> lostMenu;
    marbo::Handle<marbo::Animator> lostMenuAnim;
    /// The in-run score display, hidden when the run is lost.
    marbo::Handle<marbo::GameObject> recordText;
    /// The camera's animator; bool parameter "lost".
    marbo::Handle<marbo::Animator> cam;
    /// Lost panel texts: this run's score, the best score, the diamonds, the diamonds with a "+".
    marbo::Handle<marbo::Text> thisRecord;
    marbo::Handle<marbo::Text> highScore;
    marbo::Handle<marbo::Text> diamondText;
    marbo::Handle<marbo::Text> diamondTextAdded;
    /// Where the cube is put when the run is lost: above −4.3 with ground under it.
    marbo::Handle<marbo::GameObject> lostLoc;
    /// The two tap-flash templates.
    marbo::Handle<marbo::GameObject> rightHale;
    marbo::Handle<marbo::GameObject> leftHale;
    /// The cube's own particle effect, coloured by InitializeShape.
    marbo::Handle<marbo::ParticleSystem> playerParticle;
    /// The start panel shown before the first tap.
    marbo::Handle<marbo::GameObject> beforStartMenu;
    /// Found at scene start: the loss burst ("Fireball_big_blue_Lose") and the music ("Music_Backround").
    marbo::Handle<marbo::ParticleSystem> loseParticel;
    marbo::Handle<marbo::AudioSource> musicBackround;

    bool StopMove() const { return m_stopMove; }
    /// Stores the flag and, whatever the value, switches the background music on.
    void SetStopMove(bool value);
    /// In "infi": the colour of the first light among the cube's children becomes the start colour of
    /// `playerParticle`. Bound in the scene to the skin's arrival.
    void InitializeShape();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<infiPlayer>& t) {
        t.Field("isInfi1", &infiPlayer::isInfi1)
            .Field("right", &infiPlayer::right)
            .Field("grav", &infiPlayer::grav)
            .Field("lostMenu", &infiPlayer::lostMenu)
            .Field("lostMenuAnim", &infiPlayer::lostMenuAnim)
            .Field("recordText", &infiPlayer::recordText)
            .Field("cam", &infiPlayer::cam)
            .Field("thisRecord", &infiPlayer::thisRecord)
            .Field("highScore", &infiPlayer::highScore)
            .Field("diamondText", &infiPlayer::diamondText)
            .Field("diamondTextAdded", &infiPlayer::diamondTextAdded)
            .Field("lostLoc", &infiPlayer::lostLoc)
            .Field("rightHale", &infiPlayer::rightHale)
            .Field("leftHale", &infiPlayer::leftHale)
            .Field("playerParticle", &infiPlayer::playerParticle)
            .Field("beforStartMenu", &infiPlayer::beforStartMenu);
        t.Method("InitializeShape", &infiPlayer::InitializeShape);
    }

  private:
    static bool TapThisFrame();
    static bool PointerBeganThisFrame();
    void SpawnHale(const marbo::Handle<marbo::GameObject>& hale);
    void LoseRun();

    bool m_stopMove = true;
    Vec3 m_previousGravity{0, -9.81f, 0};
    bool m_gravitySet = false;
};

}  // namespace marbo::game
