// The best three scores of a level among the player and the friends. A player who is not connected stands there alone,
// beside the connect button. `board` is any node that holds "socialAva1" to "socialAva3" and "Button_FBconnect".
#pragma once

#include "engine/Engine.h"

/// How a board looks before the social session has had its say.
void resetFriendsBoard(engine::Node& board, int level);
/// Leaves the board as it is while the session is connecting.
void updateFriendsBoard(engine::Node& board, int level);

/// Puts the coins for the first login on a connect button, until they have been taken.
void updateConnectReward(engine::Node& button);
