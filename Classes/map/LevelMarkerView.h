#pragma once

#include <array>
#include <functional>

#include "engine/Engine.h"
#include "map/GameMode.h"

class SpriteBatchLabel;

/// How a level marker looks: a medallion coloured by its state, with the mode's badge, the level's number and its
/// stars; or, for a blocker, a padlock over a countdown.
class LevelMarkerView final : public engine::Sprite {
public:
    static LevelMarkerView* create(int markerId, GameMode mode, bool hard);

    void setLevelNumber(int level);
    void setLevelState(LEVEL_STATE state);
    void setStarsCount(int count);
    void showCountdown(int seconds);
    void hideCountdown();
    void onClick(std::function<void()> handler);

    static constexpr int MAX_STARS = 3;

    /// Boxes, in map units around a marker's place, of what its pictures show, transparent edges left out: the plank
    /// that carries its number; where the number's characters reach; and all of it with so many stars, or a blocker's
    /// gate with its countdown while that shows. They hold whether the view is built or not.
    static engine::Rect plankBox();
    static engine::Rect numberBox();
    static engine::Rect footprint(GameMode mode, bool hard, int stars, bool countdown);

private:
    void init(int markerId);
    void initCountdown();
    void updateGameMode();

    GameMode mode = GameMode::Classic;
    bool hard = false;
    engine::RefPtr<engine::ui::Widget> touchArea;
    engine::RefPtr<engine::Sprite> picture;
    engine::RefPtr<engine::Sprite> badge;
    std::array<engine::RefPtr<engine::Sprite>, MAX_STARS> stars;
    engine::RefPtr<SpriteBatchLabel> number;
    // Blockers only.
    engine::RefPtr<engine::Label> countdown;
    engine::RefPtr<engine::Sprite> countdownPlate;
};
