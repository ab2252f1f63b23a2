#pragma once

#include <random>

class ShooterGame;

/// Chooses shots like a decent player: it sees the balls in the cannon and the bubbles on the field, thinks one shot
/// ahead, and overlooks many of the narrow gaps and bank shots. The levels' shots are set from its games, so it must
/// not be better than the people who play them. It changes nothing, and its chance is its own.
namespace bot {

struct Plan {
    int place = 0;  // the cannon place whose ball should be fired
    float degrees = 90;
    bool clearsBubbles = false;
};

/// Considers the balls in the first `places` places of the cannon.
Plan choose(const ShooterGame& game, int places, std::minstd_rand& chance);

}  // namespace bot
