#pragma once

#include "engine/Engine.h"
#include "shooter/BallTypes.h"

/// The copies that an octopus makes of a bubble that has hit it.
struct CloneRequest {
    COLOR_BALLS color = COLOR_RED;
    engine::Vec2 worldPoint;
    int count = 0;
};

/// The record that tells the HUD and the result popups how a level stands.
struct GameProgressInfo {
    bool win = false;
    int score = 0;
    int shotsLeft = 0;
    int goalProgress = 0;
};

/// The custom events of a running level, each with its payload. Bubbles travel as `BallItem*`, whatever their kind.
namespace shooter_event {

inline constexpr char kGameStart[] = "game_start";
inline constexpr char kUpdateUi[] = "update_ui";                       // GameProgressInfo
inline constexpr char kGameCompleteEffect[] = "game_complete_effect";  // GameProgressInfo
inline constexpr char kGameComplete[] = "game_complete";               // GameProgressInfo
inline constexpr char kComboEventShow[] = "combo_event_show";
inline constexpr char kSuccessShot[] = "event_success_shot";

inline constexpr char kBallPlaced[] = "ball_placed";        // BallItem*
inline constexpr char kBallDisplaced[] = "ball_displaced";  // BallItem*; without one it also ends the shot
inline constexpr char kBallLostRoot[] = "ball_lost_root";   // BallItem*
inline constexpr char kBallCheckComplete[] = "ball_check_complete";
inline constexpr char kCannonBallCheckComplete[] = "cannon_ball_check_complete";
inline constexpr char kBallsStartFall[] = "balls_start_fall";    // int
inline constexpr char kBallCloneNeeded[] = "ball_clone_needed";  // CloneRequest

inline constexpr char kEmitterBeginMove[] = "emitter_begin_move";  // BallItem*
inline constexpr char kEmitterMove[] = "emitter_move";             // float, degrees
inline constexpr char kEmitterEndMove[] = "emitter_end_move";      // float, degrees
inline constexpr char kEmitterShoot[] = "emitter_shoot";           // BallItem*
inline constexpr char kEmitterFakeShoot[] = "emitter_fake_shoot";  // float, degrees
inline constexpr char kEmitterShow[] = "emitter_show";
inline constexpr char kEmitterUpdate[] = "emitter_update";             // int
inline constexpr char kEmitterUpdateCount[] = "emitter_update_count";  // int
inline constexpr char kBallSwap[] = "ball_swap";

inline constexpr char kBossAttack[] = "boss_attack";                        // BallItem*
inline constexpr char kActivateGhostBall[] = "activate_ghost_ball";         // BallItem*
inline constexpr char kCatchEmitterBall[] = "catch_emmiter_ball";           // BallItem*
inline constexpr char kPushEmitterBall[] = "push_emmiter_ball";             // BallItem*
inline constexpr char kGenerateIceBlock[] = "generate_ball_ice_block";      // BallItem*
inline constexpr char kAppearanceIceBlock[] = "appearance_ball_ice_block";  // BallItem*
inline constexpr char kActivateVultureNest[] = "activate_vulture_nest";     // BallItem*

/// The order in which the listeners of "ball_placed" get their turn.
enum PlacedPriority : int {
    kTakesTheShot = 1,  // may take the shot away before the field sees it
    kCountsTheShot = 2,
    kMatchesTheShot = 4,
    kNestsAfterMatch = 5,
    kAfterMatch = 6,
};

}  // namespace shooter_event
