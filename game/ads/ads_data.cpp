/*
 * Turns an ad configuration into JSON text and back. ToConfigText writes the two scalar fields and
 * the whole list, so its output can serve as a snapshot that ApplyConfigText later restores.
 * ApplyConfigText checks the known keys one after another and stops at the first failure,
 * returning its reason as text.
 */
#include "game/ads/ads_data.h"

#include <nlohmann/json.hpp>

namespace marbo::game {

MARBO_DEFINE_TYPE(AdsData)

namespace {

// Takes an integer from 0 up to but not including `count`, and leaves `out` untouched when it
// refuses. With count 6 a 5 is accepted and a 6 is not, so the count must grow along with the
// enumeration.
template <class E>
bool ReadEnum(const nlohmann::json& v, E& out, int count) {
    if (!v.is_number_integer()) return false;
    const int n = v.get<int>();
    if (n < 0 || n >= count) return false;
    out = static_cast<E>(n);
    return true;
}

// Returns an empty string on success. Keys it does not know are skipped without error, because
// `ok` starts out true.
std::string ReadEntry(const nlohmann::json& v, AdIds& out) {
    if (!v.is_object()) return "an \"adIdsList\" entry is not an object";
    out = {};
    for (const auto& [key, value] : v.items()) {
        const nlohmann::json& item = value;  // clang 14 cannot capture a structured binding
        auto text = [&item](std::string& field) {
            if (!item.is_string()) return false;
            field = item.get<std::string>();
            return true;
        };
        bool ok = true;
        // The type is checked before the assignment. In the "enable" branch the comma expression
        // assigns and then yields true, so a stored false is not mistaken for a type error.
        if (key == "adType") ok = ReadEnum(value, out.adType, 4);
        else if (key == "enable") ok = value.is_boolean() && ((out.enable = value.get<bool>()), true);
        else if (key == "appId") ok = text(out.appId);
        else if (key == "rewardedVideoId") ok = text(out.rewardedVideoId);
        else if (key == "offerWallId") ok = text(out.offerWallId);
        else if (key == "interstitialVideoId") ok = text(out.interstitialVideoId);
        else if (key == "banner") ok = text(out.banner);
        if (!ok) return "\"" + key + "\" has the wrong type";
    }
    return {};
}

}  // namespace

std::string AdsData::ToConfigText() const {
    nlohmann::json list = nlohmann::json::array();
    for (const AdIds& a : adIdsList)
        list.push_back({{"adType", static_cast<int>(a.adType)}, {"enable", a.enable}, {"appId", a.appId},
                        {"rewardedVideoId", a.rewardedVideoId}, {"offerWallId", a.offerWallId},
                        {"interstitialVideoId", a.interstitialVideoId}, {"banner", a.banner}});
    // Enumerations are written as integers because ReadEnum refuses names.
    return nlohmann::json{{"gameId", static_cast<int>(gameId)}, {"store", static_cast<int>(store)}, {"adIdsList", list}}.dump();
}

std::string AdsData::ApplyConfigText(const std::string& text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return "the text is not valid JSON";
    if (!j.is_object()) return "the text is not a JSON object";
    // Scalars are assigned as they are read: {"gameId": 4, "store": 9} sets the game to Marbo and
    // then fails on the store.
    if (j.contains("gameId") && !ReadEnum(j["gameId"], gameId, 6)) return "\"gameId\" is not a known game";
    if (j.contains("store") && !ReadEnum(j["store"], store, 4)) return "\"store\" is not a known store";
    if (j.contains("adIdsList")) {
        if (!j["adIdsList"].is_array()) return "\"adIdsList\" is not a list";
        // Entries are read into a separate list, so a bad one leaves `adIdsList` as it was. An
        // empty array clears it.
        std::vector<AdIds> list(j["adIdsList"].size());
        for (size_t i = 0; i < list.size(); ++i)
            if (std::string e = ReadEntry(j["adIdsList"][i], list[i]); !e.empty()) return e;
        adIdsList = std::move(list);
    }
    return {};
}

}  // namespace marbo::game
