#pragma once

#include "shooter/field/LevelData.h"

class BallItem;

/// The bubble that an entry of a level file describes; null when its picture is missing.
BallItem* createLevelBall(const BallData& entry, int bossId);
