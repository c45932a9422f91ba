/*
 * Checks how animator controllers are read from JSON, both directly and through the content
 * loader. A table of faulty controllers goes straight to the loading function, and each must be
 * refused with a telling message. The content tests write clips, controllers and scenes to a
 * temporary folder and load it whole: one plays a scene's animator until its clip has moved a
 * child object, the other expects a broken controller to be reported with its file.
 */
#include <filesystem>

#include "anim_fixture.h"
#include "engine/content/content.h"
#include "tests/support/fresh_state_test.h"
#include "tests/support/temp_content_dir.h"

namespace fs = std::filesystem;

namespace marbo::test {
namespace {

struct BadCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Has to be well-formed JSON: the parser throws on bad syntax before the controller loader
    // sees anything.
    const char* json;
    const char* error;  // a part of the expected message
};

// Keys are counted from 0 in the messages: in KeysOutOfOrder the key at 0.2 s follows the one at
// 0.5 s, so key 1 is blamed. WrongValueSize gives localScale two numbers and matches only the
// start of the message.
const BadCase kBadControllers[] = {
    {"UnknownTargetState",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
     "transition \"A\" -> \"B\": no state named \"B\""},
    {"UnknownParameter",
     R"({"states": [{"name": "A"}, {"name": "B"}],
         "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "bool", "mode": "If"}]}]})",
     "no parameter named \"bool\""},
    {"ModeDoesNotFitTheType",
     R"({"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "A"}, {"name": "B"}],
         "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "If"}]}]})",
     "mode If does not fit Int parameter \"n\""},
    {"TransitionWithNothingToWaitFor",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
     "needs conditions or an exit time"},
    {"UnknownDefaultState", R"({"defaultState": "Idle", "states": [{"name": "A"}]})",
     "no state named \"Idle\" for the default state"},
    {"TwoStatesOfOneName", R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named \"A\""},
    {"UnknownProperty",
     R"({"states": [{"name": "A", "clip": {"curves": [{"property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}]}]}}]})",
     "unknown property \"position\""},
    {"UnknownComponentProperty",
     R"({"states": [{"name": "A", "clip": {"curves": [{"component": "Image", "property": "glow",
         "keys": [{"t": 0, "v": 1}]}]}}]})",
     "no animatable property \"glow\" on component \"Image\""},
    {"KeysOutOfOrder",
     R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localScale.y",
         "keys": [{"t": 0.5, "v": 1}, {"t": 0.2, "v": 2}]}]}}]})",
     "key 1: keys are not in time order"},
    {"WrongValueSize",
     R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localScale", "keys": [{"t": 0, "v": [1, 2]}]}]}}]})",
     "key 0: "},
    {"UnknownField", R"({"states": [{"name": "A", "clipp": "X"}]})", "unknown field \"clipp\""},
    {"ClipNotFound", R"({"states": [{"name": "A", "clip": "NoSuchClip"}]})",
     "no AnimationClip named \"NoSuchClip\""},
};

class BadControllerTable : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadControllerTable, IsRefusedWithAReason) {
    AnimAssetLoad<AnimatorController> load = LoadAnimatorController(nlohmann::json::parse(GetParam().json));
    EXPECT_FALSE(load.ok());
    // Only a part is compared, so the loader may put the place of the error around it.
    EXPECT_NE(load.error.find(GetParam().error), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(Controllers, BadControllerTable, ::testing::ValuesIn(kBadControllers),
                         [](const auto& info) { return std::string(info.param.name); });

// Controllers and clips as content assets, and a scene whose animator names its controller.
class AnimContentTest : public marbo::test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        Log::SetQuiet(true);
        RegisterAnimTypes();
    }
    void TearDown() override {
        // The content is one object for the whole process, so what this test loaded would
        // otherwise still be there for the next.
        Content::Get().Clear();
    }
    void Write(const std::string& rel, const std::string& text) { temp.Write(rel, text); }
    marbo::test::TempContentDir temp{"anim"};
    // Must stay below `temp`: members are initialized in order of declaration, and this one reads
    // the folder's path.
    fs::path dir = temp.path();
};

// Follows names across three files: the scene's animator names the controller "Plate", whose state
// "Down" names the clip "PlateDown", whose curve finds the child "Top" by path.
TEST_F(AnimContentTest, SceneAnimatorPlaysAControllerFromContent) {
    Write("assets/anim/plate_down.json", R"({"type": "AnimationClip", "name": "PlateDown", "curves": [
        {"path": "Top", "property": "localPosition.y", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": -0.1}]}]})");
    Write("assets/anim/plate.json", R"({"type": "AnimatorController", "name": "Plate",
        "parameters": [{"name": "somethingIsOver", "type": "Bool"}],
        "states": [{"name": "Up"}, {"name": "Down", "clip": "PlateDown"}],
        "transitions": [{"from": "Up", "to": "Down", "conditions": [{"parameter": "somethingIsOver", "mode": "If"}]}]})");
    Write("scenes/main.json", R"({"objects": [{"name": "Plate", "components": [
        {"type": "Animator", "controller": "Plate"}], "children": [{"name": "Top"}]}]})");
    {
        // Every problem is printed before the assertion stops the test, so a failure shows the
        // whole list.
        auto problems = Content::Get().Load(dir);
        for (auto& p : problems) ADD_FAILURE() << p;
        ASSERT_TRUE(problems.empty());
    }
    Engine e;
    InstallAnimators(e);
    // The scene can be loaded by name only once the engine has been told of the content's scenes.
    Content::Get().RegisterScenes(e);
    ASSERT_TRUE(e.LoadSceneNow("main"));
    Animator* a = GameObject::Find("Plate")->GetComponent<Animator>();
    ASSERT_NE(a->controller, nullptr);
    a->SetBool("somethingIsOver", true);
    // At 60 frames per second, 31 frames are about 0.517 s, just past the clip's last key at 0.5
    // s, so "Top" should rest at −0.1.
    for (int i = 0; i < 31; ++i) e.Frame(kFrame);
    EXPECT_EQ(a->currentStateName(), "Down");
    EXPECT_NEAR(GameObject::Find("Top")->transform().localPosition.y, -0.1f, 1e-4);
}

// The transition leads to a state "Gone" that doesn't exist. Loading must return that as a problem
// in its list, with no engine or scene involved.
TEST_F(AnimContentTest, BadControllerIsReportedWithItsFile) {
    Write("assets/anim/broken.json", R"({"type": "AnimatorController", "name": "Broken",
        "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Gone", "exitTime": 1}]})");
    const auto problems = Content::Get().Load(dir);
    // Exactly one entry means that the fault isn't reported twice, and it makes the index below
    // valid.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("broken.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("no state named \"Gone\""), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace marbo::test
