#pragma once
#include <string>

#include "engine/core/field_codec.h"
#include "game/ads/ad_type.h"

namespace marbo::game {

/// One ad network's entry of a configuration. An empty id means the network shows no ads of that kind.
struct AdIds {
    AdType adType = AdType::None;
    bool enable = false;
    /// The application id or key that starts the network's client.
    std::string appId;
    std::string rewardedVideoId;
    /// Carried along; nothing reads it.
    std::string offerWallId;
    std::string interstitialVideoId;
    /// Carried along; nothing reads it.
    std::string banner;
};

}  // namespace marbo::game

namespace marbo {

/// An entry written in a data file as an object with the field names as keys (the network by name).
template <>
struct FieldCodec<game::AdIds> {
    static std::string Read(game::AdIds& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(game::AdIds&, const IdRemap&) {}
    static nlohmann::json Write(const game::AdIds& m);
};

}  // namespace marbo
