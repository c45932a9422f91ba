/*
 * Writes small content folders, loads them through the global Content object and checks the
 * resulting objects or the reported problems. A usual run writes files, calls Load, registers the
 * scenes with an Engine and then loads "main", in that order. Load reports faults in assets and
 * the build list, while a faulty scene shows up only when it is loaded or when CheckScenes runs.
 * Two local types, an asset and a component, supply the fields that the JSON refers to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/type_builder.h"
#include "tests/support/fresh_state_test.h"
#include "tests/support/temp_content_dir.h"

namespace fs = std::filesystem;
using namespace marbo;

enum class Mood { Calm, Angry };
// The names are what JSON files use for the values, and the message for an unknown value lists
// them in this order.
MARBO_ENUM(Mood, "Calm", "Angry");

namespace {

// Minimal asset type that can point to another asset of its own type and to an object template.
// Files give both by name, and loading turns the names into pointers.
class Note : public Asset {
    MARBO_ASSET(Note)
public:
    int price = 0;
    const Note* next = nullptr;
    const Prefab* model = nullptr;
    // Ties JSON keys to members. A key not listed here is reported as an unknown field, as the
    // misspelt "prise" shows.
    static void Describe(TypeBuilder<Note>& t) {
        t.Field("price", &Note::price).Field("next", &Note::next).Field("model", &Note::model);
    }
};
MARBO_DEFINE_TYPE(Note)

class Probe : public Component {
    MARBO_COMPONENT(Probe)
public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Vec3 offset{0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    // Object references are written as a name or a path such as "B/C".
    Handle<GameObject> target;
    // The file names an object here too, but the handle receives that object's Probe component.
    Handle<Probe> peer;
    std::vector<Handle<GameObject>> list;
    const Note* note = nullptr;
    Event onPoke;
    // Not listed in Describe, so data files cannot set it. It changes only through Poke, which
    // makes it evidence that a listener ran.
    int poked = 0;
    void Poke(int by) { poked += by; }
    // Covers one field of each kind the tests load: numbers, text, flag, vector, colour, enum,
    // object and component handles, a list, an asset and an event.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count).Field("speed", &Probe::speed).Field("label", &Probe::label);
        t.Field("flag", &Probe::flag).Field("offset", &Probe::offset).Field("tint", &Probe::tint);
        t.Field("mood", &Probe::mood).Field("target", &Probe::target).Field("peer", &Probe::peer);
        t.Field("list", &Probe::list).Field("note", &Probe::note).Field("onPoke", &Probe::onPoke);
        // Listeners can name only operations registered here; "Kick" is refused for that reason.
        t.Method("Poke", &Probe::Poke);
    }
};
MARBO_DEFINE_TYPE(Probe)

class ContentTest : public marbo::test::FreshStateTest {
protected:
    // Both types are registered before any Load, since files refer to them by name and an
    // unregistered name is an error.
    void SetUp() override {
        FreshStateTest::SetUp();
        TypeRegistry::RegisterComponent<Probe>();
        TypeRegistry::RegisterAsset<Note>();
        // Asset "a" refers to "b", which has a file of its own, so references can be settled only
        // once both are known.
        Write("assets/a.json", R"({"type": "Note", "price": 3, "next": "b", "model": "Box"})");
        Write("assets/b.json", R"({"type": "Note", "price": 4})");
        Write("prefabs/Box.json", R"({"name": "Box", "components": [{"type": "Probe", "count": 7, "target": "Lid"}],
                                      "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
        // The build list demands a scene called "main". A test that expects Load to report nothing
        // must write scenes/main.json, or it gets one problem more.
        Write("build.json", R"({"scenes": ["main"]})");
    }
    // Content is one object for the whole process, so assets and templates left in it would reach
    // the next test.
    void TearDown() override {
        Content::Get().Clear();
    }
    void Write(const std::string& rel, const std::string& text) { temp.Write(rel, text); }
    marbo::test::TempContentDir temp{"content"};
    // Declared after temp because its initial value is taken from it.
    fs::path dir = temp.path();
};

TEST_F(ContentTest, LoadsEveryFieldKindAndWiring) {
    // A points to B and C, which come later in the file, so references have to be resolved after
    // the objects exist.
    Write("scenes/main.json", R"({"objects": [
      {"name": "A", "position": [1, 2, 3], "components": [{"type": "Probe", "count": 2, "speed": 1.5,
        "label": "hi", "flag": true, "offset": [1, 2, 3], "tint": "#ff0000", "mood": "Angry",
        "target": "B/C", "peer": "B", "list": ["B", "B/C"], "note": "a",
        "onPoke": [{"target": "B", "component": "Probe", "method": "Poke", "arg": 5}]}]},
      {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "C"}]},
      {"prefab": "Box", "name": "Box1", "position": [5, 0, 0], "components": [{"type": "Probe", "count": 9}]},
      {"name": "Twin", "components": [{"type": "Probe", "count": 1}, {"type": "Probe", "count": 4}]}
    ]})");
    { auto p = Content::Get().Load(dir); for (auto& s : p) ADD_FAILURE() << s; ASSERT_TRUE(p.empty()); }
    Engine e;
    // Has to follow Load, which is what makes the scenes known, and precede loading one by name.
    Content::Get().RegisterScenes(e);
    ASSERT_TRUE(e.LoadSceneNow("main"));
    Probe* a = GameObject::Find("A")->GetComponent<Probe>();
    EXPECT_EQ(a->count, 2);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_EQ(a->label, "hi");
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->offset, Vec3(1, 2, 3));
    // A colour without an alpha part is fully opaque.
    EXPECT_EQ(a->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(a->mood, Mood::Angry);
    EXPECT_EQ(a->target.Get(), GameObject::Find("C"));
    EXPECT_EQ(a->peer.Get(), GameObject::Find("B")->GetComponent<Probe>());
    ASSERT_EQ(a->list.size(), 2u);
    ASSERT_NE(a->note, nullptr);
    EXPECT_EQ(a->note->price, 3);
    EXPECT_EQ(a->note->next, Content::Get().Find<Note>("b"));
    EXPECT_EQ(a->note->model, Content::Get().FindPrefab("Box"));
    // The listener's "arg" of 5 is passed to Poke, taking B's counter from 0 to 5.
    a->onPoke.Invoke();
    EXPECT_EQ(GameObject::Find("B")->GetComponent<Probe>()->poked, 5);

    // A template instance keeps its own internal references and takes the scene's overrides.
    GameObject* box = GameObject::Find("Box1");
    Probe* bp = box->GetComponent<Probe>();
    // The scene's 9 replaces the template's 7.
    EXPECT_EQ(bp->count, 9);
    EXPECT_EQ(box->transform().position(), Vec3(5, 0, 0));
    // "Lid" was written in the template, yet it has to mean the child of this very instance.
    EXPECT_EQ(bp->target.Get(), &box->transform().Find("Lid")->gameObject());
    // On a template instance, an entry of a type already present changes that component instead of
    // adding a second one.
    EXPECT_EQ(box->GetComponents<Probe>().size(), 1u);

    // Two entries of one type on a plain object make two components.
    const std::vector<Probe*> twins = GameObject::Find("Twin")->GetComponents<Probe>();
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0]->count, 1);
    EXPECT_EQ(twins[1]->count, 4);
    EXPECT_EQ(e.buildOrder(), std::vector<std::string>{"main"});
}

TEST_F(ContentTest, TemplateInstanceChildrenAreOverriddenInPlaceOrAdded) {
    // The added child is listed first on purpose, so that the order checked below cannot come from
    // the order in the file.
    Write("scenes/main.json", R"({"objects": [
      {"prefab": "Box", "children": [
        {"name": "Extra"},
        {"override": "Lid", "name": "Top", "position": [0, 2, 0], "components": [{"type": "Probe", "count": 4}]}]}
    ]})");
    { auto p = Content::Get().Load(dir); for (auto& s : p) ADD_FAILURE() << s; ASSERT_TRUE(p.empty()); }
    Engine e;
    Content::Get().RegisterScenes(e);
    ASSERT_TRUE(e.LoadSceneNow("main"));
    // The scene gives no name, so the instance is found under the template's own.
    const std::vector<Transform*>& children = GameObject::Find("Box")->transform().children();
    ASSERT_EQ(children.size(), 2u);
    // The overridden child keeps its place before the added one, renamed and with its fields changed.
    EXPECT_EQ(children[0]->gameObject().name, "Top");
    EXPECT_EQ(children[0]->localPosition, Vec3(0, 2, 0));
    // Lid has no component in the template; the override entry creates one.
    ASSERT_NE(children[0]->gameObject().GetComponent<Probe>(), nullptr);
    EXPECT_EQ(children[0]->gameObject().GetComponent<Probe>()->count, 4);
    EXPECT_EQ(children[1]->gameObject().name, "Extra");
}

TEST_F(ContentTest, IncludedPartsStandForTheirObjectsInPlace) {
    // "Inner/Box" stands for parts/Inner/Box.json. It does not clash with the template that is
    // also called Box.
    Write("parts/Frame.json", R"({"objects": [{"name": "First"}, {"include": "Inner/Box"}]})");
    Write("parts/Inner/Box.json", R"({"objects": [{"prefab": "Box", "name": "Boxed"}]})");
    Write("scenes/main.json",
          R"({"objects": [{"name": "Before"}, {"include": "Frame"}, {"name": "After"}]})");
    {
        auto p = Content::Get().Load(dir);
        // Prints each problem first, since the assertion after it ends the test without saying
        // what they were.
        for (auto& s : p) ADD_FAILURE() << s;
        ASSERT_TRUE(p.empty());
    }
    Engine e;
    Content::Get().RegisterScenes(e);
    ASSERT_TRUE(e.LoadSceneNow("main"));
    std::vector<std::string> names;
    for (GameObject* root : e.world().activeScene().GetRootGameObjects()) names.push_back(root->name);
    // An include leaves no object of its own: its contents become roots at the place where it
    // stood, through both levels of nesting.
    EXPECT_EQ(names, (std::vector<std::string>{"Before", "First", "Boxed", "After"}));
    ASSERT_NE(GameObject::Find("Boxed")->transform().Find("Lid"), nullptr)
        << "a part may hold template instances";
}

// One faulty scene and a fragment of the message it must cause. The scene is a std::string because
// some are generated.
struct BrokenCase {
    const char* what;
    std::string scene;
    std::string message;
};

// A scene whose root has `levels` levels of "children" below it.
std::string NestedScene(int levels) {
    // Each level adds one object and one list, so the opening and closing text grow together and
    // stay balanced around the leaf.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "Leaf"})" + close + "]}";
}

TEST_F(ContentTest, BrokenScenesReportFileObjectAndFieldAndDoNotLoad) {
    // Two depth limits are tested. 101 levels give brackets about 200 deep, under the 512 allowed
    // for text, so the limit on children answers. With 30000 the text limit comes first: 13
    // opening characters and 255 levels of 27 characters reach depth 512 at column 6898, and the
    // next brace, at 6899, is too deep.
    const BrokenCase cases[] = {
        {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}",
         "malformed JSON at line 2, column 16"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object \"A\": unknown component \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speeed": 1}]}]})",
         "object \"A\": component \"Probe\": unknown field \"speeed\""},
        {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
         "object \"A\": component \"Probe\", field \"count\": expected an integer, got string \"x\""},
        {"dangling reference",
         R"({"objects": [{"name": "A", "children": [{"name": "K", "components": [{"type": "Probe", "target": "Q"}]}]}]})",
         "object \"A/K\": component \"Probe\", field \"target\": no object \"Q\""},
        {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "note": "zz"}]}]})",
         "object \"A\": component \"Probe\", field \"note\": no Note asset named \"zz\""},
        {"bad enum", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": "Sad"}]}]})",
         "field \"mood\": unknown value \"Sad\" (expected one of: Calm, Angry)"},
        {"missing template", R"({"objects": [{"prefab": "Ghost"}]})", "no template \"Ghost\""},
        {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         "object \"A\": unknown key \"positon\""},
        {"bad listener", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
           "onPoke": [{"target": "A", "component": "Probe", "method": "Kick"}]}]}]})",
         "field \"onPoke\": listener 0: Probe has no operation \"Kick\""},
        {"missing part", R"({"objects": [{"include": "Nowhere"}]})", "no part \"Nowhere\""},
        {"include with more keys", R"({"objects": [{"include": "Pair", "name": "X"}]})",
         "an include entry is {\"include\": \"part\"} and nothing else"},
        {"part including itself", R"({"objects": [{"include": "Loop"}]})",
         "parts include each other too deeply"},
        {"number too large for a double", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 1e999, 0]}\n]}",
         "malformed JSON at line 2, column 33: number out of range"},
        {"children nested too deep", NestedScene(101), "\"children\" nested deeper than 100 levels"},
        {"text nested too deep", NestedScene(30000), "malformed JSON at line 1, column 6899: nested deeper than 512 levels"},
        {"override of a missing child", R"({"objects": [{"prefab": "Box", "children": [{"override": "Lip"}]}]})",
         "object \"Box\": no child \"Lip\" to override"},
    };
    Write("parts/Pair.json", R"({"objects": [{"name": "P1"}, {"name": "P2"}]})");
    // A part that includes itself does no harm until a scene uses it, so it can lie in the folder
    // during the other cases.
    Write("parts/Loop.json", R"({"objects": [{"include": "Loop"}]})");
    for (const BrokenCase& c : cases) {
        Write("scenes/main.json", c.scene);
        // The scene files are broken, but Load still reports nothing; their faults are found
        // later.
        ASSERT_TRUE(Content::Get().Load(dir).empty()) << c.what;
        Engine e;
        Content::Get().RegisterScenes(e);
        // Keeps the expected error off the console while recording it for the checks below. The
        // captured lines can still be read after EndCapture.
        Log::BeginCapture();
        Log::SetQuiet(true);
        EXPECT_FALSE(e.LoadSceneNow("main")) << c.what;
        Log::SetQuiet(false);
        Log::EndCapture();
        ASSERT_FALSE(Log::Captured().empty()) << c.what;
        // The scene's error is expected to be the last line logged.
        const std::string& line = Log::Captured().back().text;
        EXPECT_NE(line.find((dir / "scenes/main.json").string()), std::string::npos) << c.what << ": " << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << c.what << ": " << line.substr(0, 400);
        // A failure must not leave the objects that were built before the fault was met.
        EXPECT_TRUE(e.world().activeScene().objects().empty()) << c.what << ": half-loaded scene";
        // CheckScenes has to find the same fault without an engine loading the scene, and report
        // it just once.
        const auto problems = Content::Get().CheckScenes();
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << c.what;
    }
}

TEST_F(ContentTest, BrokenAssetsAreReported) {
    Write("assets/c.json", R"({"type": "Note", "prise": 1})");
    Write("assets/d.json", R"({"type": "Nothing"})");
    Write("assets/e.json", R"({"type": "Note", "next": "missing"})");
    const auto problems = Content::Get().Load(dir);
    // Three bad files give four problems, because no scene file for "main" was written either. The
    // fatal check protects the indexing below.
    ASSERT_EQ(problems.size(), 4u);
    // The unknown type in d.json comes before the bad field in c.json, so problems do not simply
    // follow the order of file names.
    EXPECT_NE(problems[0].find("d.json: unknown asset type \"Nothing\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("c.json: asset \"c\": Note: unknown field \"prise\""), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("e.json: asset \"e\": field \"next\": no Note asset named \"missing\""),
              std::string::npos)
        << problems[2];
    EXPECT_NE(problems[3].find("build.json: no scene file for \"main\""), std::string::npos) << problems[3];
}

TEST_F(ContentTest, TwoAssetsOfOneNameAreReportedWithBothFilesAndTheSecondIsLeftOut) {
    // An asset without a "name" is called after its file, and the subfolder does not count, so
    // this is a second "b".
    Write("assets/more/b.json", R"({"type": "Note", "price": 9})");
    // Here the clash comes from a name written inside a list of assets, not from the file's name.
    Write("assets/z.json", R"({"assets": [{"type": "Note", "name": "a", "price": 8}]})");
    // Satisfies the build list, so that only the two clashes are reported.
    Write("scenes/main.json", R"({"objects": []})");
    const auto problems = Content::Get().Load(dir);
    ASSERT_EQ(problems.size(), 2u);
    const std::string a = (dir / "assets/a.json").string(), b = (dir / "assets/b.json").string();
    EXPECT_EQ(problems[0],
              (dir / "assets/more/b.json").string() + ": a second Note asset named \"b\" (the first is in " + b + ")");
    EXPECT_EQ(problems[1],
              (dir / "assets/z.json").string() + ": a second Note asset named \"a\" (the first is in " + a + ")");
    // The first asset found stays in force: prices 4 and 3, not the 9 and 8 of the later files.
    EXPECT_EQ(Content::Get().Find<Note>("b")->price, 4);
    EXPECT_EQ(Content::Get().Find<Note>("a")->price, 3);
}

TEST_F(ContentTest, NumbersTooLargeForADoubleInDataFilesAreMalformedText) {
    for (const char* file : {"assets/c.json", "prefabs/Big.json", "build.json"}) {
        SCOPED_TRACE(file);
        Write("scenes/main.json", R"({"objects": []})");
        // Doubles end near 1.8e308, so the number cannot be represented. It starts at column 11 of
        // the second line, after the space, the quoted key, the colon and another space.
        Write(file, "{\"type\": \"Note\",\n \"price\": -1e999}");
        const auto problems = Content::Get().Load(dir);
        ASSERT_FALSE(problems.empty());
        // Only the first problem is compared, as a broken file may cause others after it.
        EXPECT_EQ(problems[0], (dir / file).string() + ": malformed JSON at line 2, column 11: number out of range");
        // Removes the broken file and restores the build list, so that the next round meets only
        // its own fault.
        fs::remove(dir / file);
        Write("build.json", R"({"scenes": ["main"]})");
    }
}

}  // namespace
