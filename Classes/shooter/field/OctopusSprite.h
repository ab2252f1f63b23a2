#pragma once

#include "data/GameData.h"
#include "engine/Engine.h"

class BallItem;

/// Weakest first.
enum OCTOPUS_TYPE : int { OCTOPUS_PLAIN, OCTOPUS_RICH, OCTOPUS_CLONING };

/// An octopus above the barrels. A falling bubble bounces on it and scores, more with each further bounce. The combo
/// brings octopuses in and sends them away; the strongest kind clones what hits it, for a while.
class OctopusSprite final : public engine::Node {
public:
    /// Hidden, as a child of its place. `index` counts from 1.
    static OctopusSprite* create(int index, engine::Node* place);
    explicit OctopusSprite(int index) : index(index) {}

    OCTOPUS_TYPE getType() const { return type; }

    /// Slides home from that point of its place, by default from above the screen. False when it was there already.
    bool show(OCTOPUS_TYPE newType, engine::Vec2 from);
    void hide();
    /// Back to the weakest kind: in a puff of smoke, or hidden.
    void reset(bool showSmoke);

    void hit(const BallItem* ball);
    int getPointsForBall(BallItem* ball);

private:
    static int getFrameIndex(OCTOPUS_TYPE type);
    static void playStepSound(int step);

    void prepareAnims();
    void setCurrentType(OCTOPUS_TYPE newType);
    bool show(engine::Vec2 from);
    void activate();
    void playBounce();
    void unhit();
    void showPuff();

    int index;
    OCTOPUS_TYPE type = OCTOPUS_PLAIN;
    OctopusData data;
    int hits = 0;
    engine::RefPtr<engine::Armature> armature;
};
