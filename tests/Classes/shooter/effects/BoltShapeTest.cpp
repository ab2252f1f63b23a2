/*
 * Checks how a bolt is split into a trunk and branches, and what survives when its ends move or it
 * jitters. Segments form a tree: those with branchID 0 make up the trunk, which the tests walk
 * through the child links. The random generators are seeded so that shapes and draws can be
 * repeated.
 */
#include "shooter/effects/BoltShape.h"

#include <gtest/gtest.h>

using namespace engine;
using fx::BoltShape;

namespace {

/// The corners of the trunk, found by following the links from its first piece.
std::vector<Vec2> trunkOf(const BoltShape& bolt) {
    const BoltShape::Segment* piece = bolt.getSegments().front().get();
    std::vector<Vec2> corners{piece->start};
    while (piece) {
        EXPECT_EQ(piece->start, corners.back());
        corners.push_back(piece->end);
        // Among the children only the one with branchID 0 continues the trunk; the others start
        // branches.
        const auto next = std::ranges::find(piece->children, 0, &BoltShape::Segment::branchID);
        piece = next == piece->children.end() ? nullptr : *next;
    }
    return corners;
}

BoltShape boltOfLength(float length) {
    // The fixed seed gives each test the same bolt for the same length.
    random::seed(1);
    BoltShape bolt;
    bolt.setStartAndEnd({0, 0}, {length, 0});
    return bolt;
}

}  // namespace

TEST(BoltShape, TrunkIsHalvedUntilItsPiecesAreShort) {
    const struct {
        float length;
        size_t pieces;
    } cases[] = {{0, 1}, {13, 1}, {100, 8}, {400, 32}};
    // Halving stops somewhere between 13 and 25: a length of 100 goes on past four pieces of 25 to
    // eight of 12.5, while 13 is left whole.
    for (const auto& c : cases) {
        const std::vector<Vec2> trunk = trunkOf(boltOfLength(c.length));
        EXPECT_EQ(trunk.size(), c.pieces + 1) << c.length;
        EXPECT_EQ(trunk.back(), Vec2(c.length, 0));
    }
}

TEST(BoltShape, MovingTheEndsKeepsTheShapeUntilItIsGeneratedAgain) {
    BoltShape bolt = boltOfLength(100);
    const std::vector<Vec2> before = trunkOf(bolt);

    bolt.setStartAndEnd({10, 10}, {10, 210});
    const std::vector<Vec2> after = trunkOf(bolt);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // The new line is twice as long and turned by a quarter, so (x, y) goes to (10 - 2y, 10 +
        // 2x). A corner at (50, 3) lands at (4, 110).
        EXPECT_LT(after[i].distance({10 - 2 * before[i].y, 10 + 2 * before[i].x}), 0.01f);
    }

    bolt.genSeges();
    // A length of 200 gives 16 pieces of 12.5, hence 17 corners.
    EXPECT_EQ(trunkOf(bolt).size(), 17u);
}

TEST(BoltShape, JitterRegrowsBranchesOnTheSameTrunk) {
    BoltShape bolt = boltOfLength(400);
    const std::vector<Vec2> trunk = trunkOf(bolt);
    const auto branchEnds = [&] {
        std::set<float> ends;
        for (const auto& piece : bolt.getSegments()) ends.insert(piece->end.x);
        return ends;
    };
    const std::set<float> before = branchEnds();

    for (int i = 0; i < 5; ++i) bolt.doJitter();

    EXPECT_EQ(trunkOf(bolt), trunk);
    EXPECT_NE(branchEnds(), before);
    // Starts at 1 for the first trunk piece, which is nobody's child. The sum matches only if
    // every other segment is linked from exactly one parent, with none orphaned.
    size_t linked = 1;
    for (const auto& piece : bolt.getSegments()) {
        linked += piece->children.size();
        for (const auto* child : piece->children) EXPECT_EQ(child->start, piece->end);
    }
    EXPECT_EQ(linked, bolt.getSegments().size());
}

// A branch's fate is drawn before any branch grows again, so that the draws of one regrowth cannot decide the next.
TEST(BoltShape, JitterDecidesEveryBranchBeforeRegrowingAny) {
    const auto sameEnds = [](const BoltShape::Segment& a, const BoltShape::Segment& b) {
        return a.start == b.start && a.end == b.end;
    };
    for (const long seed : {2, 3, 4, 5}) {
        BoltShape bolt = boltOfLength(400);
        std::vector<BoltShape::Segment> roots;
        for (const auto& piece : bolt.getSegments()) {
            // Picks the first piece of each branch that leaves the trunk. It is copied, since
            // jitter may remove the original; only the ends of the copy are read afterwards.
            if (piece->branchID == 1 && piece->parent->branchID == 0) roots.push_back(*piece);
        }
        ASSERT_GE(roots.size(), 3u);

        random::reseed48(seed);
        std::vector<bool> expected;
        // One draw for each branch, in segment order: below 0.5 it regrows, otherwise it stays.
        // Seeding again makes doJitter() start from the same draws, and a regrowth in between
        // would shift the later ones.
        for (size_t i = 0; i < roots.size(); ++i) expected.push_back(random::unit48() >= 0.5f);
        random::reseed48(seed);
        bolt.doJitter();

        std::vector<bool> kept;
        for (const auto& root : roots) {
            kept.push_back(
                std::ranges::any_of(bolt.getSegments(), [&](const auto& piece) { return sameEnds(*piece, root); }));
        }
        EXPECT_EQ(kept, expected) << seed;
    }
}
