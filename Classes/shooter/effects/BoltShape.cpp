/*
 * Builds the bolt as a tree of segments, halving each piece once per generation, pushing the
 * middle aside and sometimes forking a branch there. The flat list owns the segments, while parent
 * and child links are plain pointers into it, so links have to be mended before anything is
 * deleted. Moving the ends transforms the existing tree; a jitter replaces only some branches that
 * leave the trunk.
 */
#include "shooter/effects/BoltShape.h"

using namespace engine;

namespace fx {
namespace {

using Segment = BoltShape::Segment;
using Segments = BoltShape::Segments;

constexpr float kForkChanceDecay = 0.6f;  // each round of splits forks less often than the one before
constexpr float kBranchLength = 0.6f;     // of the piece that it forks from
constexpr float kBranchLengthGain = 1.2f;
constexpr float kBranchSpread = 3.0f;  // degrees
constexpr float kRegrownLength = 0.7f;

float random01() { return random::unit48(); }
float randomInRange(float low, float high) { return low + random01() * (high - low); }
bool catchProbability(float chance) { return random01() < chance; }
float nPow(float base, int exponent) { return std::pow(base, static_cast<float>(exponent)); }

/// A counter-clockwise turn.
struct Turn {
    float cos;
    float sin;
};

Vec2 rotateVector2(Vec2 vector, float degrees) { return vector.rotated(toRadians(degrees)); }
Vec2 rotateVector2(Vec2 vector, Turn turn) { return vector * turn.cos + vector.perpendicular() * turn.sin; }
Vec2 turnedSlightly(Vec2 vector) { return rotateVector2(vector, randomInRange(-kBranchSpread, kBranchSpread)); }

// Neither vector may have zero length, as the product of the lengths is the divisor.
Turn calculateCosASinAOfVec1ToVec2(Vec2 from, Vec2 to) {
    const float lengths = from.length() * to.length();
    return {from.dot(to) / lengths, from.cross(to) / lengths};
}

std::unique_ptr<Segment> makeBranch(Vec2 start, Vec2 end, int branchID, int generationID) {
    auto root = std::make_unique<Segment>();
    root->start = start;
    root->end = root->branchEndPoint = end;
    root->branchID = branchID;
    root->generationID = generationID;
    return root;
}

/// Appends the first half, a branch when one forks, and the second half. The segment lives on as the first half.
void splitSeg(std::unique_ptr<Segment> segment, int generation, Segments& pieces) {
    // The reference is to the segment, not to its slot in the list, so it survives the list
    // growing below.
    Segment& first = *pieces.emplace_back(std::move(segment));
    const float reach = first.getLen() * BoltShape::kinkRatio;
    // A piece 100 long has its middle moved by up to 5 to either side.
    const Vec2 mid = first.getMidPoint() + first.getRightNormal() * randomInRange(-reach, reach);

    auto second = std::make_unique<Segment>(first);
    // Children hang on the end of a piece, and that end now belongs to the second half, so they
    // move there with it.
    for (Segment* child : second->children) child->parent = second.get();
    first.end = second->start = mid;
    first.children.clear();
    first.addChildRef(second.get());

    // The chances are 1, 0.6 and 0.36 in generations 1, 2 and 3.
    if (catchProbability(nPow(kForkChanceDecay, generation - 1))) {
        // The first half already ends at the middle here, so the branch takes its direction and
        // length from that half.
        const Vec2 growth = turnedSlightly(first.getVec()) * kBranchLength * nPow(kBranchLengthGain, first.branchID);
        first.addChildRef(pieces.emplace_back(makeBranch(mid, mid + growth, first.branchID + 1, generation)).get());
    }
    pieces.push_back(std::move(second));
}

Segments genSegesFromBranchSeg(std::unique_ptr<Segment> root, int lastGeneration) {
    const int firstGeneration = root->generationID + 1;
    Segments pieces;
    pieces.push_back(std::move(root));
    for (int generation = firstGeneration; generation <= lastGeneration; ++generation) {
        // The exchange empties the list before it is refilled, so pieces made in this round are
        // not split until the next.
        for (auto& piece : std::exchange(pieces, {})) splitSeg(std::move(piece), generation, pieces);
    }
    return pieces;
}

/// Marks a piece and all that continues from it.
void releaseNeedReGenBranch_inn(Segment& segment) {
    segment.needReGenBranch = true;
    for (Segment* child : segment.children) releaseNeedReGenBranch_inn(*child);
}

}  // namespace

void BoltShape::setStartAndEnd(Vec2 newStart, Vec2 newEnd) {
    const Vec2 oldStart = std::exchange(start, newStart);
    const Vec2 oldSpan = std::exchange(end, newEnd) - oldStart;
    updateNGeneration();
    // Either length being zero would break the division for the turn or the stretch.
    if (oldSpan.lengthSquared() == 0 || start == end) {
        genSeges();  // a point has no shape to carry
        return;
    }

    const Turn turn = calculateCosASinAOfVec1ToVec2(oldSpan, end - start);
    const float stretch = start.distance(end) / oldSpan.length();
    for (const auto& segment : segments) {
        // The branch end point has to move along, because doJitter aims the regrown branch at it.
        for (Vec2* point : {&segment->start, &segment->end, &segment->branchEndPoint}) {
            *point = start + rotateVector2(*point - oldStart, turn) * stretch;
        }
    }
}

void BoltShape::updateNGeneration() {
    nGeneration = 0;
    // Ends 100 apart start at about 100.5, the kink included, and reach 12.6 after three halvings,
    // which gives three generations.
    for (float length = 2 * start.distance(end) * std::hypot(BoltShape::kinkRatio, 0.5f); length > maxSegmentLength;
         length /= 2) {
        ++nGeneration;
    }
}

void BoltShape::genSeges() {
    segments = genSegesFromBranchSeg(makeBranch(start, end, Segment::kTrunk, 0), nGeneration);
}

std::vector<Segment*> BoltShape::firstLevelBranches() const {
    std::vector<Segment*> roots;
    for (const auto& segment : segments) {
        if (segment->branchID != Segment::kTrunk) continue;
        // A trunk piece's children also include the next trunk piece, which must not be taken for
        // a branch.
        std::ranges::copy_if(segment->children, std::back_inserter(roots),
                             [](const Segment* child) { return child->branchID == Segment::kFirstBranch; });
    }
    return roots;
}

void BoltShape::doJitter() {
    // Every branch learns its fate before any grows again, so the regrowth of one never decides that of the next.
    std::vector<Segment*> regrown = firstLevelBranches();
    for (Segment* old : regrown) old->needReGenBranch = catchProbability(regrowProbability);
    std::erase_if(regrown, [](const Segment* old) { return !old->needReGenBranch; });

    for (Segment* old : regrown) {
        const Vec2 growth = turnedSlightly(old->branchEndPoint - old->start) * kRegrownLength;
        // Keeping the old generation number gives the new branch as many rounds of splitting as
        // the old one had.
        auto root = makeBranch(old->start, old->start + growth, old->branchID, old->generationID);
        root->branchEndPoint = old->branchEndPoint;  // or it would shrink with every jitter
        old->parent->addChildRef(root.get());
        std::ranges::move(genSegesFromBranchSeg(std::move(root), nGeneration), std::back_inserter(segments));
    }
    releaseNeedReGenBranch();
}

void BoltShape::releaseNeedReGenBranch() {
    for (Segment* root : firstLevelBranches()) {
        if (!root->needReGenBranch) continue;
        // The parent survives, so it must drop its pointer before the branch is deleted.
        root->parent->removeChildRef(root);
        releaseNeedReGenBranch_inn(*root);
    }
    // Deleting waits until all marking is done, since the marking follows pointers through these
    // segments.
    std::erase_if(segments, [](const auto& segment) { return segment->needReGenBranch; });
}

}  // namespace fx
