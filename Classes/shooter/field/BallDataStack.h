#pragma once

#include <deque>
#include <vector>

#include "shooter/BallTypes.h"

/// One shot in the queue. A bonus shot keeps its kind in the colour field; the default value means no shot.
struct BulletData {
    COLOR_BALLS color = COLOR_NONE;
    BALL_TYPE type = BALL_PLAIN;

    static constexpr BulletData bonus(BONUS_BALLS kind) { return {static_cast<COLOR_BALLS>(kind), BALL_BONUS}; }

    bool exists() const { return color != COLOR_NONE; }
    bool isBonus() const { return type == BALL_BONUS; }
    bool isOrdinary() const { return type == BALL_PLAIN && exists(); }
    BONUS_BALLS bonusKind() const { return isBonus() ? static_cast<BONUS_BALLS>(color) : BONUS_NONE; }

    bool operator==(const BulletData&) const = default;
};

using ColorList = std::vector<COLOR_BALLS>;

/// Appends a real colour that the list does not hold yet.
void addDistinctColor(ColorList& colors, COLOR_BALLS color);

/// The shots that are left, one entry each. Index 0 is the top: the shot that fires next.
class BallDataStack {
public:
    /// `maxSameColor` limits runs of one colour in a random fill; 0 sets no limit.
    explicit BallDataStack(int maxSameColor) : maxSameColor(maxSameColor) {}

    void clear();

    int size() const { return static_cast<int>(entries.size()); }
    bool hasActive() const { return size() >= 1; }
    bool hasNext() const { return size() >= 2; }
    /// Whether another shot follows the one at the index.
    bool hasElement(int index) const { return index + 1 < size(); }

    BulletData active() const { return getIndex(0); }
    BulletData next() const { return getIndex(1); }
    BulletData getIndex(int index) const;
    BulletData find(BALL_TYPE type, COLOR_BALLS color) const;

    void replace(int index, BulletData bullet);
    void remove(BulletData bullet);
    void remove(int index);
    void push(COLOR_BALLS color, BALL_TYPE type);
    /// Adds at the bottom.
    void pushFront(COLOR_BALLS color, BALL_TYPE type);
    void pushTo(int index, COLOR_BALLS color, BALL_TYPE type);
    /// Takes the top shot off.
    void move() { remove(0); }
    /// Sends the top shot behind the next `count` - 1.
    void swap(int count);

    /// Draws from the list as it is, so a colour listed twice comes twice as often.
    void pushRandomOverall(int count, const ColorList& colors, bool toTop);
    /// Draws every colour of the list equally often.
    void pushRandomReduced(int count, const ColorList& colors, bool toTop);
    /// Repaints the ordinary shots whose colour is not in the list.
    void unpdateColors(const ColorList& available);

    static void updateBalls(ColorList& colors, const ColorList& available);
    static bool checkClolor(COLOR_BALLS color, const ColorList& colors);
    /// An empty list stands for all five colours.
    static COLOR_BALLS getRandom(const ColorList& colors);

private:
    bool holds(int index) const { return index >= 0 && index < size(); }
    COLOR_BALLS drawColor(const ColorList& colors);

    std::deque<BulletData> entries;
    COLOR_BALLS lastColor = COLOR_NONE;
    int runLength = 1;
    int maxSameColor;
};
