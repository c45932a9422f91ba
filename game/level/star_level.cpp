/*
 * Stores a level's three stars as separate flags, so one can be written without touching the
 * others. Getter and setter of a star build the same key through KeyOf.
 */
#include "game/level/star_level.h"

#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(StarLevel)

namespace {

// A levelKey of "L1" gives "L1IsGetFirstStar"; two levels with the same levelKey would share their
// stars.
std::string KeyOf(const StarLevel& level, std::string_view suffix) {
    return level.levelKey + std::string(suffix);
}

}  // namespace

bool StarLevel::IsGetFirstStar() const {
    return GetFlag(KeyOf(*this, SaveKeys::kIsGetFirstStarSuffix));
}
bool StarLevel::IsGetSecondStar() const {
    return GetFlag(KeyOf(*this, SaveKeys::kIsGetSecondStarSuffix));
}
bool StarLevel::IsGetThirdStar() const {
    return GetFlag(KeyOf(*this, SaveKeys::kIsGetThirdStarSuffix));
}

void StarLevel::SetIsGetFirstStar(bool value) const {
    SetFlag(KeyOf(*this, SaveKeys::kIsGetFirstStarSuffix), value);
}
void StarLevel::SetIsGetSecondStar(bool value) const {
    SetFlag(KeyOf(*this, SaveKeys::kIsGetSecondStarSuffix), value);
}
void StarLevel::SetIsGetThirdStar(bool value) const {
    SetFlag(KeyOf(*this, SaveKeys::kIsGetThirdStarSuffix), value);
}

// Stops reading at the first star held.
bool StarLevel::HasAnyStar() const {
    return IsGetFirstStar() || IsGetSecondStar() || IsGetThirdStar();
}

}  // namespace marbo::game
