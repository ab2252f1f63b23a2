#pragma once

/// What a level marker stands for. A blocker is not played: it is a paywall that holds the way shut.
enum class GameMode { Classic, Resque, Boss, Devi, Blocker };

enum class LEVEL_STATE { LOCKED, AVAILABLE, PASSED };
