#pragma once

class ShooterGame;

/// Chooses shots like a decent player: it sees the balls in the cannon and the bubbles on the field, thinks one shot
/// ahead, and leaves alone the gaps that are too narrow for a finger. It draws on no chance and changes nothing.
namespace bot {

struct Plan {
    int place = 0;  // the cannon place whose ball should be fired
    float degrees = 90;
    bool clearsBubbles = false;
};

/// Considers the balls in the first `places` places of the cannon.
Plan choose(const ShooterGame& game, int places);

}  // namespace bot
