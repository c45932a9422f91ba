#include "game/play/end_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level/level_states.h"
#include "game/level/star_level.h"
#include "game/save/save_keys.h"

namespace marbo::game {
namespace {

// Half a grid unit: tiles sit on whole units and heights step by halves, while a body still settling (a
// landing squash, a block easing into place) is off by far less.
long Snap(float v) {
    return std::lround(v * 2.f);
}

}  // namespace

std::string EndStateText(const StarLevel& level) {
    std::vector<std::string> bodies;
    for (const Collider* c : GameObject::FindObjectsOfType<Collider>()) {
        const GameObject& o = c->gameObject();
        if (o.destroyPending()) continue;
        const Vec3 p = o.transform().position();
        char line[160];
        // A body that falls is counted by the cell it is over: how far its fall has come in the frame of
        // the win depends on where that frame's end caught it.
        const Rigidbody* body = o.GetComponentInParent<Rigidbody>();
        if (body && !body->isKinematic)
            std::snprintf(line, sizeof line, " %ld - %ld", Snap(p.x), Snap(p.z));
        else
            std::snprintf(line, sizeof line, " %ld %ld %ld", Snap(p.x), Snap(p.y), Snap(p.z));
        bodies.push_back("body " + o.name + line + "\n");
    }
    // Sorted: the order objects were made in may differ where effects spawn on different frames.
    std::sort(bodies.begin(), bodies.end());
    std::string text;
    for (const std::string& b : bodies) text += b;
    if (const LevelStates* states = LevelStates::Instance) {
        text += "moves " + std::to_string(states->NumberOfPlayerMoves()) + "\n";
        text += "diamonds " + std::to_string(states->NumberOfCollectedDiamond()) + "\n";
        text += "state " + std::to_string(static_cast<int>(states->state)) + "\n";
    }
    text += "wallet " + std::to_string(SaveKeys::kDiamond.Get()) + "\n";
    text += "stars " + std::to_string(int(level.IsGetFirstStar())) +
            std::to_string(int(level.IsGetSecondStar())) + std::to_string(int(level.IsGetThirdStar())) + "\n";
    return text;
}

std::string EndStateHash(const std::string& endStateText) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : endStateText) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::filesystem::path EndStateHashFile(const std::filesystem::path& contentDir, const std::string& scene) {
    return contentDir / "solutions" / (scene + ".hash");
}

std::optional<std::string> ReadEndStateHash(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') return line;
    }
    return std::nullopt;
}

bool WriteEndStateHash(const std::filesystem::path& file, const std::string& scene, const std::string& hash) {
    std::ofstream out(file, std::ios::trunc);
    out << "# The state " << scene
        << ".txt wins in (bodies on the grid, moves, diamonds, wallet, stars), at every\n"
        << "# frame time. Recorded by: build/app/marbo --play-solutions --record-hashes\n"
        << hash << "\n";
    return bool(out);
}

}  // namespace marbo::game
