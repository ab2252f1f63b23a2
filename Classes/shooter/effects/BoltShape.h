#pragma once

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "shooter/effects/ClineSeg.h"

namespace fx {

/// The skeleton of a lightning bolt: a trunk that is halved and kinked again and again, forking as it goes.
class BoltShape {
public:
    using Segment = __lb::ClineSeg;
    using Segments = std::vector<std::unique_ptr<Segment>>;

    /// How far a halved piece's middle may be pushed aside, as a share of the piece's length.
    static constexpr float kinkRatio = 0.05f;
    /// No piece of a finished bolt is longer.
    static constexpr float maxSegmentLength = 14.0f;
    /// The chance that a jitter grows a branch anew.
    static constexpr float regrowProbability = 0.5f;

    /// Carries the present shape to new ends. Its detail follows the new length at the next `genSeges`.
    void setStartAndEnd(engine::Vec2 newStart, engine::Vec2 newEnd);
    /// Replaces the shape by a new one between the same ends.
    void genSeges();
    /// Grows about half of the trunk's branches anew, a little shorter.
    void doJitter();

    const Segments& getSegments() const { return segments; }

private:
    void updateNGeneration();
    std::vector<Segment*> firstLevelBranches() const;
    /// Deletes the branches whose first piece is marked.
    void releaseNeedReGenBranch();

    engine::Vec2 start;
    engine::Vec2 end;
    int nGeneration = 0;
    Segments segments;  // the trunk's first piece comes first
};

}  // namespace fx
