// A headless player for the endless scenes. After every frame it looks at the scene as a player looks at the
// screen (the tiles ahead, the fork and its branches, the floating labels), and when the cube stands at
// the middle of a tile where the path turns it taps S through the scripted input source, as a person would
// press the key; the first tap is a click that starts the run. At a fork it works out the sum shown by the
// three labels along the way and takes the branch labelled with the result, or on purpose the other one.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "game/level/level_states.h"
#include "game/modes/infi_by_colide.h"
#include "game/modes/infi_game_varibels.h"
#include "game/modes/infi_lvl2_tow_way.h"
#include "game/modes/infi_player.h"
#include "game/modes/infin_2_cube_code.h"
#include "game/modes/opration.h"
#include "game/modes/text_lvl_infi2.h"

namespace marbo::game::test {

class EndlessPilot {
  public:
    enum class Forks { TakeTrue, TakeWrong };

    /// What the pilot made of one fork.
    struct ForkReading {
        std::string sum;       // the three labels, e.g. "17 - 25"
        int answer = 0;        // the pilot's own result of the sum
        int chosenWay = 0;     // 1 (along −x) or 2 (along −z)
        std::string way1Text, way2Text;
    };

    EndlessPilot(ScriptedInputSource& input, Forks forks = Forks::TakeTrue) : m_input(input), m_forks(forks) {}

    /// Looks at the scene after a frame and queues the input of the next one.
    void AfterFrame() {
        GameObject* cube = GameObject::Find("Player");
        infiPlayer* player = cube ? cube->GetComponent<infiPlayer>() : nullptr;
        if (!player || !InfiGameVaribels::Instance || !LevelStates::Instance) return;
        ReadSumLabels();
        if (LevelStates::Instance->state == LevelStates::State::Lose) return;
        if (player->StopMove()) {
            if (!m_startSent) Click();
            m_startSent = true;
            return;
        }
        if (m_tapPendingUntil >= m_input.polledFrame()) return;

        const Vec3 p = cube->transform().position();
        const Cell here{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
        const std::optional<bool> wantRight = NextHeading(here);
        if (!wantRight || *wantRight == player->right) return;
        // Turn where the cube is nearest the tile's middle: now, unless the next frame's move brings it closer.
        const float step = InfiGameVaribels::Instance->speed * Time::deltaTime();
        const float past = player->right ? static_cast<float>(here.x) - p.x : static_cast<float>(here.z) - p.z;
        if (past >= -step * 0.5f) TapKey();
    }

    int taps() const { return m_taps; }
    /// Every event sent, in the input script format (FRAME COMMAND ARGS), to replay the run in the app.
    const std::string& script() const { return m_script; }
    const std::vector<ForkReading>& forks() const { return m_readings; }

  private:
    struct Cell {
        int x, z;
        bool operator<(const Cell& o) const { return x != o.x ? x < o.x : z < o.z; }
    };

    void Send(int64_t frame, InputEvent e) {
        m_script += std::to_string(frame) + " " + FormatInputEvent(e) + "\n";
        m_input.Add(frame, std::move(e));
    }
    void TapKey() {
        const int64_t next = m_input.polledFrame() + 1;
        Send(next, InputEvent::Key(InputEventKind::KeyDown, KeyCode::S));
        Send(next + 1, InputEvent::Key(InputEventKind::KeyUp, KeyCode::S));
        m_tapPendingUntil = next + 1;
        ++m_taps;
    }
    void Click() {
        const int64_t next = m_input.polledFrame() + 1;
        const Vec2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
        Send(next, InputEvent::Pointer(InputEventKind::PointerDown, middle));
        Send(next + 1, InputEvent::Pointer(InputEventKind::PointerUp, middle));
        m_tapPendingUntil = next + 1;
        ++m_taps;
    }

    static Cell CellOf(const GameObject& o) {
        const Vec3 p = o.transform().position();
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
    }

    /// true: the path goes on along −x from `here`; false: along −z; empty: nothing ahead is known.
    std::optional<bool> NextHeading(Cell here) {
        std::set<Cell> ground;
        for (auto* t : GameObject::FindObjectsOfType<infiByColide>()) ground.insert(CellOf(t->gameObject()));
        for (auto* t : GameObject::FindObjectsOfType<Infin_2_CubeCode>()) ground.insert(CellOf(t->gameObject()));
        for (InfiLvl2TowWay* fork : GameObject::FindObjectsOfType<InfiLvl2TowWay>()) {
            if (!fork->isActiveAndEnabled()) continue;
            const Cell entrance = CellOf(fork->gameObject());
            ground.insert(entrance);
            const int way = ChooseWay(*fork);
            if (here.x == entrance.x && here.z == entrance.z && way != 0) return way == 1;
            for (int i = 1; i <= 3; ++i) {
                if (fork->way1) ground.insert({entrance.x - i, entrance.z});
                if (fork->way2) ground.insert({entrance.x, entrance.z - i});
            }
        }
        if (ground.count({here.x - 1, here.z})) return true;
        if (ground.count({here.x, here.z - 1})) return false;
        return std::nullopt;
    }

    /// Remembers the labels of the sum as they appear (they vanish after a few seconds).
    void ReadSumLabels() {
        for (TextLvlInfi2* label : GameObject::FindObjectsOfType<TextLvlInfi2>()) {
            if (!label->isActiveAndEnabled() || label->transform().parent()) continue;
            // Read only once the label shows its text.
            const TextMesh* mesh = label->GetComponent<TextMesh>();
            if (!mesh || mesh->text.empty() || mesh->text != label->text) continue;
            const HandleRegistry::Id id = Handle<TextLvlInfi2>(label).Id();
            const uint64_t key = (uint64_t{id.index} << 32) | id.generation;
            if (m_seenLabels.insert(key).second) m_tokens.push_back(mesh->text);
        }
    }

    /// The branch to take at `fork` (1 or 2), worked out once from the labels; 0 while they cannot be read.
    int ChooseWay(const InfiLvl2TowWay& fork) {
        const HandleRegistry::Id id = Handle<InfiLvl2TowWay>(&fork).Id();
        const uint64_t key = (uint64_t{id.index} << 32) | id.generation;
        for (const auto& [seen, way] : m_chosen)
            if (seen == key) return way;
        const std::string one = LabelText(fork.way1, "Label1"), two = LabelText(fork.way2, "Label2");
        if (one.empty() || two.empty() || m_tokens.size() < 3) return 0;
        const size_t n = m_tokens.size();
        const std::optional<Opration> op = OprationOf(m_tokens[n - 2]);
        if (!op) return 0;
        ForkReading r;
        r.sum = m_tokens[n - 3] + " " + m_tokens[n - 2] + " " + m_tokens[n - 1];
        r.answer = ApplyOpration(std::atoi(m_tokens[n - 3].c_str()), *op, std::atoi(m_tokens[n - 1].c_str()));
        r.way1Text = one;
        r.way2Text = two;
        const int trueWay = std::atoi(one.c_str()) == r.answer ? 1 : 2;
        r.chosenWay = m_forks == Forks::TakeTrue ? trueWay : 3 - trueWay;
        m_readings.push_back(r);
        m_chosen.emplace_back(key, r.chosenWay);
        return r.chosenWay;
    }
    static std::string LabelText(const Handle<GameObject>& way, const char* child) {
        const GameObject* branch = way.Get();
        const Transform* label = branch ? branch->transform().Find(child) : nullptr;
        const TextMesh* mesh = label ? label->gameObject().GetComponent<TextMesh>() : nullptr;
        const TextLvlInfi2* behaviour = label ? label->gameObject().GetComponent<TextLvlInfi2>() : nullptr;
        const bool shown = mesh && behaviour && behaviour->isActiveAndEnabled() && mesh->text == behaviour->text;
        return shown ? mesh->text : "";
    }
    static std::optional<Opration> OprationOf(const std::string& sign) {
        for (Opration op : {Opration::Jam, Opration::Tafrigh, Opration::Zarb, Opration::Taghsim})
            if (OprationSign(op) == sign) return op;
        return std::nullopt;
    }

    ScriptedInputSource& m_input;
    Forks m_forks;
    bool m_startSent = false;
    int64_t m_tapPendingUntil = -1;
    int m_taps = 0;
    std::string m_script;
    std::set<uint64_t> m_seenLabels;
    std::vector<std::string> m_tokens;
    std::vector<std::pair<uint64_t, int>> m_chosen;
    std::vector<ForkReading> m_readings;
};

}  // namespace marbo::game::test
