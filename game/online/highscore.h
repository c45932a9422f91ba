#pragma once
#include <string>

namespace marbo::game {

/// One leaderboard entry. Board 1 entries carry their name and score in `username` and `score`, board 2
/// entries in `username2` and `score2`; the other pair stays empty and 0.
struct Highscore {
    std::string username;
    int score = 0;
    std::string username2;
    int score2 = 0;

    Highscore() = default;
    Highscore(std::string _username, int _score, bool isInfi1) {
        if (isInfi1) {
            username = std::move(_username);
            score = _score;
        } else {
            username2 = std::move(_username);
            score2 = _score;
        }
    }
};

}  // namespace marbo::game
