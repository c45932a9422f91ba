/*
 * Converts one ad network entry between JSON and AdIds. Read reports failure through its returned
 * text, where an empty string means success, and Write puts out the same seven keys that Read
 * accepts.
 */
#include "game/ads/ad_ids.h"

namespace marbo {

std::string FieldCodec<game::AdIds>::Read(game::AdIds& m, const nlohmann::json& v, RefResolver& refs) {
    if (!v.is_object()) return "expected an object";
    // Resetting first gives keys absent from the object their defaults instead of values from an
    // earlier read.
    m = {};
    for (const auto& [key, value] : v.items()) {
        std::string e;
        if (key == "adType") e = FieldCodec<game::AdType>::Read(m.adType, value, refs);
        else if (key == "enable") e = FieldCodec<bool>::Read(m.enable, value, refs);
        else if (key == "appId") e = FieldCodec<std::string>::Read(m.appId, value, refs);
        else if (key == "rewardedVideoId") e = FieldCodec<std::string>::Read(m.rewardedVideoId, value, refs);
        else if (key == "offerWallId") e = FieldCodec<std::string>::Read(m.offerWallId, value, refs);
        else if (key == "interstitialVideoId") e = FieldCodec<std::string>::Read(m.interstitialVideoId, value, refs);
        else if (key == "banner") e = FieldCodec<std::string>::Read(m.banner, value, refs);
        else e = "unknown key";
        // Reading stops at the first bad key, leaving fields already read in place. An unknown key
        // foo returns "foo": unknown key, with the quotes.
        if (!e.empty()) return "\"" + key + "\": " + e;
    }
    return {};
}

nlohmann::json FieldCodec<game::AdIds>::Write(const game::AdIds& m) {
    return {{"adType", FieldCodec<game::AdType>::Write(m.adType)}, {"enable", m.enable}, {"appId", m.appId},
            {"rewardedVideoId", m.rewardedVideoId}, {"offerWallId", m.offerWallId},
            {"interstitialVideoId", m.interstitialVideoId}, {"banner", m.banner}};
}

}  // namespace marbo
