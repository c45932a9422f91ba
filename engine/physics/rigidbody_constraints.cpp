/*
 * Converts constraint flags between scene JSON and the bit mask. Read takes an integer, one name
 * or a list of names and returns an error text, empty on success; Write produces a list of
 * single-axis names. Both look names up in the tables below.
 */
#include "engine/physics/rigidbody_constraints.h"

#include <array>
#include <utility>

namespace marbo {
namespace {

// Single-axis flags only: Write lists these, Read also accepts the combined names.
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 6> kAxisFlags{{
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
}};
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 4> kGroupFlags{{
    {"None", RigidbodyConstraints::None},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

// Matches case-sensitively; `out` is written only when the result is true.
bool FlagByName(const std::string& name, RigidbodyConstraints& out) {
    for (const auto& [n, f] : kAxisFlags)
        if (name == n) return out = f, true;
    for (const auto& [n, f] : kGroupFlags)
        if (name == n) return out = f, true;
    return false;
}

}  // namespace

// Assigns `m` only once the whole input has passed, so a failed read keeps the previous value.
std::string FieldCodec<RigidbodyConstraints>::Read(RigidbodyConstraints& m, const nlohmann::json& v,
                                                   RefResolver&) {
    const int all = static_cast<int>(RigidbodyConstraints::FreezeAll);
    if (v.is_number_integer()) {
        const int bits = v.get<int>();
        // The flags start at bit 1, so `all` is 2 + 4 + 8 + 16 + 32 + 64 = 126. The value 6 passes
        // as FreezePositionX and Y, while 1 and 128 are rejected.
        if ((bits & ~all) != 0) return "constraint bits " + std::to_string(bits) + " name no known axis";
        m = static_cast<RigidbodyConstraints>(bits);
        return {};
    }
    // Wraps a lone name so that it takes the same path as a list.
    const nlohmann::json list = v.is_string() ? nlohmann::json::array({v}) : v;
    if (!list.is_array()) return JsonTypeError("a list of constraint names", v);
    RigidbodyConstraints result = RigidbodyConstraints::None;
    for (const auto& item : list) {
        if (!item.is_string()) return JsonTypeError("a constraint name", item);
        RigidbodyConstraints flag;
        if (!FlagByName(item.get<std::string>(), flag))
            return "unknown constraint \"" + item.get<std::string>() +
                   "\" (expected FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, FreezeRotation, "
                   "FreezeAll or None)";
        // Combining with OR makes order and duplicates irrelevant; "None" adds nothing, and an
        // empty list yields None.
        result = result | flag;
    }
    m = result;
    return {};
}

nlohmann::json FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& m) {
    nlohmann::json names = nlohmann::json::array();
    // A full FreezeRotation comes out as its three axis names, and None as an empty list, which
    // Read turns back into None.
    for (const auto& [n, f] : kAxisFlags)
        if (HasConstraint(m, f)) names.push_back(n);
    return names;
}

}  // namespace marbo
