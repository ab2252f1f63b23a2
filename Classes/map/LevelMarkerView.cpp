/*
 * Builds a marker's picture from child sprites and computes the boxes that it covers. The children
 * are made once in init and afterwards only moved, hidden or given another image, so the setters
 * can rely on them; the countdown is the exception, as just a blocker has one. Child positions and
 * the box constants are in the view's own units, before kScale: the engine scales the children,
 * while the static box functions multiply by hand and need no view. Moving a picture therefore
 * means changing its box constant too.
 */
#include "map/LevelMarkerView.h"

#include <limits>

#include "app/SpriteBatchLabel.h"
#include "map/ClockText.h"

using namespace engine;

namespace {

constexpr auto kEmptyFrame = "marker_digit_empty.png";
constexpr int kFirstTag = 10000;
constexpr float kScale = 1.3f;
// In the view's own units; with kScale a tap counts within about 81 by 143 map units.
constexpr Size kTouchSize{62, 110};
constexpr Vec2 kPicturePosition{8, 32};
constexpr Vec2 kBlockerPosition{7, 65};
constexpr Vec2 kTextPosition{7, 0};
constexpr float kTextScale = 0.9f;

// By LEVEL_STATE.
constexpr std::array kPictures{"marker_grey.png", "marker_yellow.png", "marker_green.png"};
// Keeps the order and the length of kPictures: setLevelState picks one of the two arrays and uses
// the state as the index into either.
constexpr std::array kHardPictures{"marker_hard_grey.png", "marker_hard_yellow.png", "marker_hard_green.png"};

// A blocker has no entry in the table below, so updateGameMode must return before it looks one up.
struct Badge {
    const char* picture;
    Vec2 position;
    Vec2 hardPosition;
};

// By GameMode.
constexpr Badge kBadges[] = {
    {"mode_1.png", {8, 43}, {10, 36}},
    {"mode_2.png", {8, 43}, {10, 36}},
    {"mode_3.png", {8, 44}, {10, 37}},
    {"mode_4.png", {8, 44}, {10, 38}},
};

// For one, two and three stars.
constexpr Vec2 kStarPositions[][LevelMarkerView::MAX_STARS] = {
    {{7, 83}},
    {{-10, 83}, {25, 83}},
    {{-18, 76}, {8, 84}, {32, 76}},
};

// Where the pictures show something, in the view's own units: the number's plank, where the number's characters reach
// (a little past the plank on every side), the medallion, a hard marker's flames, the blocker's gate, the countdown's
// plate, and how far a star reaches from its centre.
constexpr Rect kPlank{-36, -20, 86, 37};
constexpr Rect kNumber{-40, -22, 96, 42};
constexpr Rect kMedallion{-25, 10, 66, 66};
constexpr Rect kFlames{-39, -12, 98, 98};
constexpr Rect kGate{-44, 5, 102, 78};
constexpr Rect kCountdownPlate{-66, -20, 146, 40};
constexpr float kStarReach = 15;

Rect scaled(const Rect& box) { return {box.origin * kScale, box.size * kScale}; }

}  // namespace

Rect LevelMarkerView::plankBox() { return scaled(kPlank); }

Rect LevelMarkerView::numberBox() { return scaled(kNumber); }

// Three stars on a marker that is not hard reach from -40 to 56 across and from -22 to 99 upwards,
// which is 96 by 121, or 124.8 by 157.3 once scaled. A blocker ignores its stars: 102 by 78 before
// scaling, and 146 by 103 with the countdown's plate.
Rect LevelMarkerView::footprint(GameMode mode, bool hard, int stars, bool countdown) {
    if (mode == GameMode::Blocker) return scaled(countdown ? unite(kGate, kCountdownPlate) : kGate);
    Rect box = unite(kNumber, hard ? kFlames : kMedallion);
    const int shown = std::min(stars, MAX_STARS);
    for (int i = 0; i < shown; ++i) {
        // Row 0 is for one star, hence the minus one. With no stars the loop does not run, so the
        // row before the first is never read.
        const Vec2 star = kStarPositions[shown - 1][i];
        box = unite(box, {star - Vec2(kStarReach, kStarReach), {2 * kStarReach, 2 * kStarReach}});
    }
    return scaled(box);
}

LevelMarkerView* LevelMarkerView::create(int markerId, GameMode mode, bool hard) {
    auto* view = make<LevelMarkerView>();
    view->mode = mode;
    view->hard = hard;
    view->init(markerId);
    return view;
}

void LevelMarkerView::init(int markerId) {
    // Must come before the number is created, because that label is made from this sprite's frame.
    setImage(kEmptyFrame);
    // A file may give an id so high that its tag would pass the top of an int: such a marker goes untagged.
    setTag(markerId <= std::numeric_limits<int>::max() - kFirstTag ? kFirstTag + markerId : kNoTag);
    setScale(kScale);
    setName(format("marker_%i", markerId));

    touchArea = ui::Widget::create();
    touchArea->setName(format("label_%i", markerId));
    touchArea->setContentSize(kTouchSize);
    touchArea->setTouchEnabled(true);
    addChild(touchArea);

    addChild(picture = Sprite::create(kPictures.front()));
    addChild(badge = Sprite::create());
    for (auto& star : stars) {
        addChild(star = Sprite::create("marker_star.png"));
        star->setName(format("star_%d", static_cast<int>(&star - stars.data()) + 1));
    }

    number = SpriteBatchLabel::create(getSpriteFrame());
    number->setScale(kTextScale);
    number->setPosition(kTextPosition);
    number->setName("number");
    addChild(number);

    if (mode == GameMode::Blocker) initCountdown();
    updateGameMode();
    // Hides the three star sprites until a result is set.
    setStarsCount(0);
}

void LevelMarkerView::initCountdown() {
    countdown = Label::createWithTTF("0", "fonts/Heavy.ttf", 35);
    countdown->setName("countdown");
    countdown->setScale(kTextScale);
    countdown->setPosition(kTextPosition);
    countdown->setTextColor({228, 243, 246});
    countdown->enableShadow({0, 79, 148, 255}, {0, -4});
    countdown->enableOutline({46, 55, 122}, 2);
    countdown->setVisible(false);
    addChild(countdown);
    // The plate is a child of the text, so it shows and hides with it, and the negative order puts
    // it behind the characters.
    countdown->addChild(countdownPlate = Sprite::create("marker_countdown.png"), -1);
}

void LevelMarkerView::updateGameMode() {
    const bool blocker = mode == GameMode::Blocker;
    picture->setPosition(blocker ? kBlockerPosition : kPicturePosition);
    // Follows the picture, which must therefore be placed first.
    touchArea->setPosition(picture->getPosition());
    badge->setVisible(!blocker);
    number->setVisible(!blocker);
    if (blocker) {
        picture->setImage("marker_block.png");
        return;
    }
    const Badge& look = kBadges[static_cast<size_t>(mode)];
    badge->setImage(look.picture);
    badge->setPosition(hard ? look.hardPosition : look.position);
}

void LevelMarkerView::setLevelNumber(int level) { number->setText(format("%i", level)); }

void LevelMarkerView::setLevelState(LEVEL_STATE state) {
    // A blocker keeps its one picture in every state.
    if (mode != GameMode::Blocker) picture->setImage((hard ? kHardPictures : kPictures)[static_cast<size_t>(state)]);
}

void LevelMarkerView::setStarsCount(int count) {
    for (int i = 0; i < MAX_STARS; ++i) {
        const bool shown = i < count && mode != GameMode::Blocker;
        stars[i]->setVisible(shown);
        // Two stars use the second row, at -10 and 25 across, and the third sprite stays hidden. A
        // count above three falls back to the last row.
        if (shown) stars[i]->setPosition(kStarPositions[std::min(count, MAX_STARS) - 1][i]);
    }
}

void LevelMarkerView::showCountdown(int seconds) {
    if (!countdown) return;
    countdown->setString(clockText(seconds));
    // Centred again at each call, as the text's size can change with the time it shows.
    countdownPlate->setPosition(countdown->getContentSize().center());
    countdown->setVisible(true);
}

void LevelMarkerView::hideCountdown() {
    if (countdown) countdown->setVisible(false);
}

void LevelMarkerView::onClick(std::function<void()> handler) {
    touchArea->addClickEventListener([handler = std::move(handler)](Ref*) { handler(); });
}
