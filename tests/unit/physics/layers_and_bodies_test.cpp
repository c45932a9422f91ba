/*
 * Checks which bodies collide and how they move, by building small scenes with the fixture,
 * running whole physics steps and comparing poses, velocities and event logs with hand-computed
 * values. A step lasts 0.02 s, which is where the expected distances come from. The last test
 * needs no engine: it looks up the registered component fields and passes constraint values
 * through their codec in both directions.
 */
#include "engine/core/registry.h"
#include "physics_fixture.h"

namespace marbo::test {
namespace {

using LayersAndBodies = PhysicsTest;

TEST_F(LayersAndBodies, IgnoredLayersPassThroughWithoutEvents) {
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 0.4f, 1}, 4);
    GameObject* ball = DynamicBox("Ball", {0, 1, 0}, Vec3(0.5f), 3);
    GameObject* sensor = Box("Sensor", {0, -1, 0}, {1, 0.4f, 1}, 4, true);
    // The pair has no order: it is set as (3, 4) and read back as (4, 3).
    Physics::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));

    Steps(60);

    // A ball stopped by the tile would rest at y = 0.45; 60 steps of free fall take it to about
    // -6.
    EXPECT_LT(ball->transform().position().y, -2.f);
    EXPECT_EQ(Events(tile)->Summary(), "");
    EXPECT_EQ(Events(sensor)->Summary(), "");
    // Queries are filtered by their own mask, not by the matrix.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.01f, 1 << 4)), "Tile");
}

TEST_F(LayersAndBodies, IgnoringLayersUnderARestingBodyEndsTheContact) {
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 0.4f, 1}, 4);
    // Half the tile (0.2) plus half the ball (0.25) is 0.45, so the ball starts exactly in
    // contact.
    GameObject* ball = DynamicBox("Ball", {0, 0.45f, 0}, Vec3(0.5f), 3);
    ContactLog* ballLog = Events(ball);
    Steps(10);
    // The count is taken from the run, not fixed. Summary writes "*n" only for runs of two or
    // more, so the comparison needs at least two stays.
    const int stays = ballLog->Count("CollisionStay:Tile");
    ASSERT_EQ(ballLog->Summary(), "CollisionEnter:Tile CollisionStay:Tile*" + std::to_string(stays));

    Physics::IgnoreLayerCollision(4, 3, true);
    Steps(10);
    EXPECT_EQ(ballLog->Summary(),
              "CollisionEnter:Tile CollisionStay:Tile*" + std::to_string(stays) + " CollisionExit:Tile");
    // Ten steps are 0.2 s, a fall of about 0.2 from 0.45.
    EXPECT_LT(ball->transform().position().y, 0.3f);

    Physics::IgnoreLayerCollision(4, 3, false);
    ball->transform().localPosition = {0, 0.45f, 0};
    // Moving the transform keeps the velocity, so the speed gained in the fall has to be cleared
    // or the ball would hit the tile instead of resting on it.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(10);
    // Count covers the whole log: the first enter plus the one after the layers collide again.
    EXPECT_EQ(ballLog->Count("CollisionEnter:Tile"), 2);
    EXPECT_NEAR(ball->transform().position().y, 0.45f, 0.01f);
    (void)tile;
}

TEST_F(LayersAndBodies, GravityUseGravityAndFrozenAxes) {
    GameObject* falling = DynamicBox("Falling", {0, 0, 0});
    GameObject* floating = DynamicBox("Floating", {5, 0, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* rail = DynamicBox("Rail", {10, 0, 0});
    auto* railBody = rail->GetComponent<Rigidbody>();
    railBody->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    railBody->SetVelocity({1, 3, 0});  // the frozen axis drops its share

    Steps(50);  // one second

    // The tolerance leaves room for stepwise integration: updating velocity before position gives
    // 9.81 * 0.0004 * 1275 = 5.003 after 50 steps, against the exact 4.905.
    EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(floating->transform().position(), Vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(rail->transform().position().y, 0.f);
    EXPECT_NEAR(rail->transform().position().x, 11.f, 1e-3f);

    Physics::SetGravity({0, 0, 0});
    const float before = falling->transform().position().y;
    const float speed = falling->GetComponent<Rigidbody>()->velocity().y;
    Steps(10);
    // Without gravity the speed stays constant, so ten steps add speed * 0.2.
    EXPECT_NEAR(falling->transform().position().y, before + speed * 0.2f, 1e-3f);
}

TEST_F(LayersAndBodies, ForcesImpulsesAndMoves) {
    Physics::SetGravity({0, 0, 0});
    GameObject* pushed = DynamicBox("Pushed", {0, 0, 0});
    auto* body = pushed->GetComponent<Rigidbody>();
    body->mass = 2;
    // An impulse changes velocity by impulse / mass, here 4 / 2 = 2, whatever the step length.
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 2.f, 1e-5f);
    body->AddForce({0, 100, 0});  // newtons for one step of 0.02 s on 2 kg
    Steps(1);
    EXPECT_NEAR(body->velocity().y, 1.f, 1e-4f);

    // Placing a dynamic body through its transform keeps its velocity.
    pushed->transform().localPosition = {20, 0, 0};
    Steps(1);
    EXPECT_NEAR(pushed->transform().position().x, 20.f + 2.f * 0.02f, 1e-4f);

    GameObject* platform = Box("Platform", {0, 5, 0});
    auto* kinematic = platform->AddComponent<Rigidbody>();
    kinematic->isKinematic = true;
    // The move is only requested here; the transform stays put until the next step carries it out,
    // and the velocity follows from the distance over 0.02 s.
    kinematic->MovePosition({1, 5, 0});
    EXPECT_EQ(platform->transform().position(), Vec3(0, 5, 0));
    Steps(1);
    EXPECT_EQ(platform->transform().position(), Vec3(1, 5, 0));
    EXPECT_NEAR(kinematic->velocity().x, 50.f, 1e-3f);  // one unit in one step
}

TEST_F(LayersAndBodies, KinematicBodyPushesDynamicOne) {
    Physics::SetGravity({0, 0, 0});
    GameObject* pusher = Box("Pusher", {-1.2f, 0, 0});
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* crate = DynamicBox("Crate", {0, 0, 0});
    // The facing sides start 0.2 apart, so the pusher touches the crate after about ten frames and
    // ends at x = 0. Centres 1 apart mean touching; the 0.9 below allows an overlap of 0.1.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().localPosition.x += 0.02f;
        engine.Frame(1.f / 60);
    }
    EXPECT_GT(crate->transform().position().x, 0.05f);
    EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 0.9f);
}

TEST_F(LayersAndBodies, RemovingTheRigidbodyMakesTheColliderStatic) {
    GameObject* box = DynamicBox("Box", {0, 0, 0});
    Steps(5);
    const float y = box->transform().position().y;
    ASSERT_LT(y, 0.f);
    GameObject::Destroy(box->GetComponent<Rigidbody>());
    Steps(10);
    // The height must be the one from before the removal: with the body gone, gravity no longer
    // moves the box.
    EXPECT_FLOAT_EQ(box->transform().position().y, y);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(LayersAndBodies, ChildCollidersMoveWithTheParentsBody) {
    GameObject* block = DynamicBox("Block", {0, 3, 0});
    GameObject* side = Box("Side", {0.6f, 0, 0}, {0.2f, 1, 1}, 0, true);
    // False keeps the local pose, so the side ends up at 0.6 beside the block, at the block's
    // height; keeping the world pose would leave it 3 below.
    side->transform().SetParent(&block->transform(), false);
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    EXPECT_EQ(side->GetComponent<BoxCollider>()->attachedRigidbody(), block->GetComponent<Rigidbody>());
    ContactLog* sideLog = Events(side);
    Steps(100);
    // The floor's top at 0.5 plus half the block gives 1; the fall of 2 units takes about 0.64 s
    // of the 2 s run.
    EXPECT_NEAR(block->transform().position().y, 1.f, 0.02f);
    // The side trigger rides with the block down to the floor; it never touches its own body.
    const int stays = sideLog->Count("TriggerStay:Floor");
    EXPECT_EQ(sideLog->Summary(), "TriggerEnter:Floor TriggerStay:Floor*" + std::to_string(stays));
    // The side spans x 0.5 to 0.7 and the block ends at 0.5, so each small probe meets just one of
    // them.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.6f, 1, 0}, 0.01f)), "Side");
    EXPECT_EQ(Names(Physics::OverlapSphere({0.45f, 1, 0}, 0.01f)), "Block");
}

// Returns the codec's error text, empty on success. The resolver finds nothing, which is enough
// because constraints refer to no objects or assets.
std::string ReadConstraints(const nlohmann::json& value, RigidbodyConstraints& out) {
    struct NoRefs : RefResolver {
        GameObject* FindObject(std::string_view, std::string&) override { return nullptr; }
        const Asset* FindAsset(std::string_view, std::string_view, std::string&) override { return nullptr; }
    } refs;
    return FieldCodec<RigidbodyConstraints>::Read(out, value, refs);
}

TEST(PhysicsTypes, SceneFilesNameFieldsAndConstraints) {
    RegisterPhysicsTypes();
    const auto* box = TypeRegistry::FindComponent("BoxCollider");
    ASSERT_NE(box, nullptr);
    for (const char* f : {"size", "center", "isTrigger"}) EXPECT_NE(box->type->FindField(f), nullptr) << f;
    ASSERT_NE(TypeRegistry::FindComponent("SphereCollider"), nullptr);
    EXPECT_NE(TypeRegistry::FindComponent("SphereCollider")->type->FindField("radius"), nullptr);
    const auto* rb = TypeRegistry::FindComponent("Rigidbody");
    ASSERT_NE(rb, nullptr);
    for (const char* f : {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"})
        EXPECT_NE(rb->type->FindField(f), nullptr) << f;

    RigidbodyConstraints c = RigidbodyConstraints::None;
    EXPECT_EQ(ReadConstraints({"FreezeRotation", "FreezePositionY"}, c), "");
    EXPECT_EQ(c, RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    // Writing splits FreezeRotation into its three axes and uses a fixed order, not the order in
    // which the names were read.
    EXPECT_EQ(FieldCodec<RigidbodyConstraints>::Write(c),
              nlohmann::json({"FreezePositionY", "FreezeRotationX", "FreezeRotationY", "FreezeRotationZ"}));
    // A plain number is taken as the bit mask: 126 sets bits 1 to 6. Bit 0 belongs to no
    // constraint, so the value 1 is refused below.
    EXPECT_EQ(ReadConstraints(126, c), "");
    EXPECT_EQ(c, RigidbodyConstraints::FreezeAll);
    EXPECT_NE(ReadConstraints({"FreezeEverything"}, c).find("unknown constraint \"FreezeEverything\""),
              std::string::npos);
    EXPECT_NE(ReadConstraints(1, c), "");
}

}  // namespace
}  // namespace marbo::test
