// The custom events that the map hears or sends.
#pragma once

/// A level's stored result has changed; carries the level number (int).
inline constexpr auto EVENT_UPDATE_LEVEL = "update_lvl";
/// Every second from the blocker that is counting down; carries the seconds left (int), 0 once it has opened.
inline constexpr auto EVENT_PAYWALL_COUNTDOWN = "paywall_dt";
inline constexpr auto EVENT_SHOW_HARD_LEVEL = "show_hard_level";
inline constexpr auto EVENT_SHOW_DAILY_QUEST_LEVEL = "show_level_with_daily_quest";
inline constexpr auto EVENT_UPDATE_DAILY_QUEST_MARKERS = "update_daily_quest_markers";
inline constexpr auto EVENT_FAIR_UPDATED = "fair_updated";
inline constexpr auto EVENT_STARTER_PACK_UPDATED = "starter_pack_updated";
inline constexpr auto EVENT_UPDATE_PANEL_STATES = "update_state_global_map_panels";
inline constexpr auto EVENT_UPDATE_PANEL_POSITIONS = "update_positions_global_map_panels";
