#pragma once

#include <optional>

#include "shooter/balls/SpecialBall.h"

/// A coloured bubble that takes another of the level's colours every few shots. The new colour spreads over it through
/// a mask, on a canvas of its own, and counts only once it is complete.
class BallChameleon final : public SpecialBall {
public:
    static BallChameleon* create(int color, int col, int row);
    BallChameleon() : SpecialBall(BALL_CHAMELEON) {}

    /// Also ends a change that is under way.
    void setBallColor(COLOR_BALLS newColor) override;
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void burnBall() override;
    void preclear() override {}

    bool checkActive() const { return isBelowFieldTop(); }
    bool isChanging() const { return reveal.has_value(); }

private:
    /// A change of colour that is under way.
    struct Reveal {
        COLOR_BALLS nextColor = COLOR_NONE;
        engine::RefPtr<engine::Node> nextLook;
        engine::RefPtr<engine::RenderTexture> canvas;
        int maskFrameIndex = 0;
    };

    void initListeners();
    void prepareAnims();
    bool isAlive() const;
    void onBallPlaced(const BallItem* shot);
    void onBallDisplaced();
    void onStep();
    void createMaskEffect(COLOR_BALLS nextColor);
    void updateMaskEffect();
    void applyNextColorCallback();
    void showNextLook(engine::Size maskSize);
    void paintThrough(engine::SpriteFrame* maskFrame);
    void clearMask();

    int stepCount = 0;
    int stepsPerChange = 1;
    std::optional<Reveal> reveal;
};
