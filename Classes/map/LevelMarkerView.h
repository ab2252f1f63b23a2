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
