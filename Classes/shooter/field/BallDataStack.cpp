/*
 * Keeps the queue of shots in a deque whose front fires next, and fills it with random colours. An
 * index outside the queue reads as the empty shot or changes nothing, except in pushTo, which
 * clamps it. Random fills remember the last colour and its run length from one call to the next,
 * until clear resets both along with the queue.
 */
#include "shooter/field/BallDataStack.h"

#include "engine/Engine.h"

using namespace engine;

namespace {
// With one colour left every draw is refused, so the limit has to give way at some point.
constexpr int kMaxDraws = 100;
}  // namespace

void addDistinctColor(ColorList& colors, COLOR_BALLS color) {
    if (isColor(color) && !BallDataStack::checkClolor(color, colors)) colors.push_back(color);
}

void BallDataStack::clear() {
    entries.clear();
    lastColor = COLOR_NONE;
    runLength = 1;
}

BulletData BallDataStack::getIndex(int index) const { return holds(index) ? entries[index] : BulletData{}; }

BulletData BallDataStack::find(BALL_TYPE type, COLOR_BALLS color) const {
    const auto found = std::ranges::find(entries, BulletData{color, type});
    return found != entries.end() ? *found : BulletData{};
}

void BallDataStack::replace(int index, BulletData bullet) {
    if (holds(index)) entries[index] = bullet;
}

void BallDataStack::remove(BulletData bullet) {
    // Takes out the first equal entry from the top; further equal shots stay.
    if (const auto found = std::ranges::find(entries, bullet); found != entries.end()) entries.erase(found);
}

void BallDataStack::remove(int index) {
    if (holds(index)) entries.erase(entries.begin() + index);
}

void BallDataStack::push(COLOR_BALLS color, BALL_TYPE type) { entries.push_front({color, type}); }

// The back of the deque is the bottom of the queue, so this shot fires last, while push makes a
// shot fire next.
void BallDataStack::pushFront(COLOR_BALLS color, BALL_TYPE type) { entries.push_back({color, type}); }

void BallDataStack::pushTo(int index, COLOR_BALLS color, BALL_TYPE type) {
    entries.insert(entries.begin() + std::clamp(index, 0, size()), {color, type});
}

void BallDataStack::swap(int count) {
    // With count 3, the shots A B C D become B C A D. A count larger than the queue leaves it as
    // it is.
    if (count > 1 && count <= size()) std::rotate(entries.begin(), entries.begin() + 1, entries.begin() + count);
}

COLOR_BALLS BallDataStack::drawColor(const ColorList& colors) {
    if (maxSameColor == 0) return getRandom(colors);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const COLOR_BALLS color = getRandom(colors);
        if (color != lastColor) {
            runLength = 1;
            return color;
        }
        // With a limit of 2, a third red in a row is refused and drawn again, while another colour
        // starts a new run of 1.
        if (runLength < maxSameColor) {
            ++runLength;
            return color;
        }
    }
    return lastColor;
}

void BallDataStack::pushRandomOverall(int count, const ColorList& colors, bool toTop) {
    for (int i = 0; i < count; ++i) {
        lastColor = drawColor(colors);
        // The size is read again in each round, so a fill at the bottom keeps the order of the
        // draws. A fill at the top reverses it, and the last colour drawn fires first.
        pushTo(toTop ? 0 : size(), lastColor, BALL_PLAIN);
    }
}

void BallDataStack::pushRandomReduced(int count, const ColorList& colors, bool toTop) {
    const std::set distinct(colors.begin(), colors.end());
    pushRandomOverall(count, {distinct.begin(), distinct.end()}, toTop);
}

void BallDataStack::unpdateColors(const ColorList& available) {
    // getRandom takes an empty list for all colours, so without this return the shots would be
    // repainted at random.
    if (available.empty()) return;
    for (BulletData& entry : entries) {
        // The type is tested first because a bonus shot holds its kind in the colour field, and
        // repainting it would turn it into another bonus.
        if (entry.type == BALL_PLAIN && !checkClolor(entry.color, available)) entry.color = getRandom(available);
    }
}

void BallDataStack::updateBalls(ColorList& colors, const ColorList& available) {
    if (available.empty()) return;
    for (COLOR_BALLS& color : colors) {
        if (!checkClolor(color, available)) color = getRandom(available);
    }
}

bool BallDataStack::checkClolor(COLOR_BALLS color, const ColorList& colors) {
    return std::ranges::find(colors, color) != colors.end();
}

COLOR_BALLS BallDataStack::getRandom(const ColorList& colors) {
    if (colors.empty()) return clampColor(random::range(0, kColorCount - 1));
    return colors[random::range(0, static_cast<int>(colors.size()) - 1)];
}
