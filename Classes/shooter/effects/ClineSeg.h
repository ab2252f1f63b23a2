#pragma once

#include <vector>

#include "engine/Engine.h"

namespace fx::__lb {

/// One straight piece of a bolt. The pieces form a tree: each continues from its parent's end.
struct ClineSeg {
    static constexpr int kTrunk = 0;
    static constexpr int kFirstBranch = 1;

    float getLen() const { return getVec().length(); }
    engine::Vec2 getVec() const { return end - start; }
    engine::Vec2 getDir() const { return getVec().normalized(); }
    engine::Vec2 getRightNormal() const { return -getDir().perpendicular(); }
    engine::Vec2 getMidPoint() const { return engine::lerp(start, end, 0.5f); }

    void addChildRef(ClineSeg* child) {
        child->parent = this;
        children.push_back(child);
    }

    void removeChildRef(ClineSeg* child) { std::erase(children, child); }

    engine::Vec2 start;
    engine::Vec2 end;
    engine::Vec2 branchEndPoint;  // where the whole branch ends, so that it can be grown again
    int branchID = kTrunk;        // how many forks lie between the trunk and this piece
    int generationID = 0;         // the round of splits in which its branch forked
    bool needReGenBranch = false;
    ClineSeg* parent = nullptr;
    std::vector<ClineSeg*> children;
};

}  // namespace fx::__lb
