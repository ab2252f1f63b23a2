#include "tutorial/TutorialBase.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "data/LocalizationData.h"
#include "tutorial/CardPlacement.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kCursorTimeline = "res/tutorial/tutor_cursore";
constexpr auto kDarkness = "darkness";
constexpr auto kTextPanel = "text_panel";
constexpr auto kTouchPanel = "touch_panel";
constexpr auto kTouchBlock = "touch_block";
constexpr auto kLocalizedLabel = "lbl_";
// The line leaves a tenth of the way free at either end, so that it does not cover what it joins.
constexpr float kLineStart = 0.1f;
constexpr float kLineEnd = 0.9f;
// Below this length a line has no direction worth turning to.
constexpr float kShortestLine = 1;
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;
// A hand that would leave the screen or cover what must stay readable turns about its fingertip, or points at another
// spot of its target, on a grid this fine.
constexpr float kHandSlide = 24;
// The sizes that a hand tries, the whole one first, as a share of its layout's size: between the bars at the foot of
// a level a hand finds little room.
constexpr float kHandSizes[] = {1, 0.85f, 0.7f, 0.55f};

/// What of a cursor is the hand: its tap ring may spread past the screen's edge around a target in a corner.
const Node* handPart(const Node& cursor) {
    const Node* hand = cursor.findNode("hand");
    return hand ? hand : &cursor;
}

Rect visibleScreen() { return {director().getVisibleOrigin(), director().getVisibleSize()}; }

bool isEmpty(const Rect& box) { return box.size.width <= 0 || box.size.height <= 0; }

}  // namespace

TutorialBase::TutorialBase(std::string name, Traits traits)
    : name(std::move(name)), once(traits.once), save(traits.save), state(traits.state), needUpdate(traits.needUpdate) {}

void TutorialBase::showTutor(Node* holder) {
    if (!loaded) loadTutor();
    if (needUpdate) scheduleUpdate();
    if (state != 0) TutorialManager::getInstance()->setStateMask(state);
    if (holder) holder->addChild(this);
    active = true;
}

void TutorialBase::hideTutor() {
    if (loaded) releaseTutor();
    if (needUpdate) unscheduleUpdate();
    if (state != 0) TutorialManager::getInstance()->setStateMask(0);
    const RefPtr<TutorialBase> keep = this;
    removeFromParent(false);
    active = false;
    showed = true;
    if (once && save) TutorialManager::getInstance()->storeShowed();
}

bool TutorialBase::isOnScreen() const {
    return active && std::ranges::any_of(getChildren(), [](const Node* part) { return part->isVisible(); });
}

bool TutorialBase::onTutorNotify(const TutorNotify& notify) {
    return std::ranges::any_of(triggers, [&notify](const std::unique_ptr<TutorNotify>& trigger) {
        return trigger->getType() == notify.getType() && trigger->check(notify);
    });
}

bool TutorialBase::checkTutorCondition() const {
    return std::ranges::all_of(conditions, [](const TutorConditionPtr& condition) { return condition->check(); });
}

void TutorialBase::localizeTextPanel(Node* panel) {
    if (!ENGINE_CHECK(panel)) return;
    for (Node* child : panel->getChildren()) {
        auto* label = dynamic_cast<ui::Text*>(child);
        if (label && child->getName().find(kLocalizedLabel) != std::string::npos) {
            label->setString(LocalizationData::getLocStrMultiline(label->getString()));
        }
    }
}

float TutorialBase::lineAngle(Vec2 start, Vec2 end) {
    const Vec2 top(start.x, std::max(start.y, end.y) + 1);
    const float m = start.distance(end);
    if (m <= kShortestLine) return 0;
    const float o = end.distance(top);
    const float v = top.distance(start);
    // Rounding can carry the cosine just past 1 for a line that is all but vertical.
    const float cosine = std::clamp((v * v + m * m - o * o) / (2 * m * v), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kDegreesPerRadian;
    return start.x < end.x ? angle + 360 : -angle;
}

void TutorialBase::updateLineTransform(Node* line, Vec2 from, Vec2 to) {
    if (!ENGINE_CHECK(line)) return;
    const Vec2 start = from + (to - from) * kLineStart;
    const Vec2 end = from + (to - from) * kLineEnd;
    if (const float width = line->getContentSize().width; width > 0) line->setScaleX(start.distance(end) / width);
    line->setRotation(lineAngle(start, end) - 90);
    line->setPosition(start);
}

void TutorialBase::loadPattern(const std::string& layoutPath, const std::string& cursorName) {
    highlight = TutorialHighlight::create();
    layout = loadLayoutOrEmpty(layoutPath);
    Timeline::runOn(layout.get(), layoutPath);
    addChild(layout.get());

    if (!cursorName.empty()) {
        cursor = layout->findNode(cursorName);
        if (ENGINE_CHECK(cursor)) cursorTimeline = runCursorTimeline(cursor);
    }

    darkness = layout->findNode(kDarkness);
    highlight->clearDarkness();
    if (ENGINE_CHECK(darkness)) darkness->setVisible(false);
    layout->addChild(highlight.get(), -1);

    textPanel = layout->findNode(kTextPanel);
    if (textPanel) localizeTextPanel(textPanel);

    const Size visible = director().getVisibleSize();
    touchPanel = layout->findNode<ui::Widget>(kTouchPanel);
    touchBlock = layout->findNode<ui::Widget>(kTouchBlock);
    if (touchPanel) touchPanel->addClickEventListener([this](Ref*) { onClose(); });
    if (touchBlock) {
        touchBlock->setContentSize(visible);
        touchBlock->setTouchEnabled(true);
        touchBlock->setSwallowTouches(true);
    } else if (touchPanel) {
        touchPanel->setContentSize(visible);
    }
    if (touchPanel) touchPanel->setTouchEnabled(true);
}

Timeline* TutorialBase::runCursorTimeline(Node* cursor) { return Timeline::runOn(cursor, kCursorTimeline); }

void TutorialBase::releasePattern() {
    if (highlight) highlight->removeFromParent(false);
    highlight.reset();
    if (cursorTimeline) cursorTimeline->stop();
    cursorTimeline.reset();
    if (layout) {
        layout->stopAllActions();
        layout->removeFromParent(false);
    }
    layout.reset();
    cursor = darkness = textPanel = nullptr;
    touchPanel = touchBlock = nullptr;
    loaded = false;
}

void TutorialBase::playCursor(const std::string& clip) {
    if (cursorTimeline) cursorTimeline->play(clip, true);
}

void TutorialBase::pokeHoleAt(Node* hole, Vec2 world) {
    if (!ENGINE_CHECK(hole) || !highlight) return;
    if (Node* parent = hole->getParent()) hole->setPosition(parent->convertToNodeSpace(world));
    highlight->pokeHole(hole);
}

std::vector<const Node*> TutorialBase::getHands() const {
    std::vector<const Node*> shown;
    for (const Node* hand : hands()) {
        if (hand && hand->isVisibleInTree()) shown.push_back(handPart(*hand));
    }
    return shown;
}

Rect TutorialBase::handBox(const Node& cursor) { return drawnBox(*handPart(cursor)); }

void TutorialBase::standClear() {
    const Rect screen = visibleScreen();
    std::vector<Rect> holes;
    Rect target;
    for (const TutorialHighlight::Hole& hole :
         highlight ? highlight->getHoles() : std::vector<TutorialHighlight::Hole>()) {
        holes.push_back(hole.box);
        target = unite(target, hole.box);
    }
    std::vector<Rect> words;
    std::vector<Rect> pictures;
    std::vector<Rect> keepOut = holes;
    for (const Readable& item : readable()) {
        keepOut.push_back(item.box);
        if (!item.cardOnly) (item.words ? words : pictures).push_back(item.box);
    }

    for (Node* hand : hands()) {
        if (!hand || !hand->isVisible() || !hand->getParent()) continue;
        standHandClear(*hand, target, words, pictures, screen);
        for (const Rect& frame : handFrames(*hand)) keepOut.push_back(frame);
    }
    if (!textPanel || !textPanel->isVisible() || !textPanel->getParent()) return;
    const Rect card = drawnBox(*textPanel);
    if (isEmpty(card)) return;
    if (isEmpty(target)) target = card;
    // With its middle on the popup where that leaves room, else anywhere on screen.
    const Rect room = cardRoom();
    const float left = std::max(screen.minX(), room.minX() - card.size.width * 0.5f);
    const float bottom = std::max(screen.minY(), room.minY() - card.size.height * 0.5f);
    const Rect reach(left, bottom, std::min(screen.maxX(), room.maxX() + card.size.width * 0.5f) - left,
                     std::min(screen.maxY(), room.maxY() + card.size.height * 0.5f) - bottom);
    Rect spot = card_placement::clearSpot(card, target, keepOut, reach);
    if (!card_placement::onScreen(spot, reach) || card_placement::meetsAny(spot, keepOut))
        spot = card_placement::clearSpot(card, target, keepOut, screen);
    const Vec2 world =
        textPanel->getParent()->convertToWorldSpace(textPanel->getPosition()) + (spot.origin - card.origin);
    textPanel->setPosition(textPanel->getParent()->convertToNodeSpace(world));
}

void TutorialBase::standHandClear(Node& hand, const Rect& target, const std::vector<Rect>& words,
                                  const std::vector<Rect>& pictures, const Rect& screen) {
    const float rotation = hand.getRotation();
    const float scale = hand.getScale();
    const Vec2 fingertip = hand.getParent()->convertToWorldSpace(hand.getPosition());
    // Other spots stay within the target, which is one spot when nothing was cut; the nearest first.
    std::vector<Vec2> spots{fingertip};
    if (!isEmpty(target)) {
        for (float x = -target.size.width; x <= target.size.width; x += kHandSlide) {
            for (float y = -target.size.height; y <= target.size.height; y += kHandSlide) {
                if ((x != 0 || y != 0) && target.contains(fingertip + Vec2(x, y)))
                    spots.push_back(fingertip + Vec2(x, y));
            }
        }
        std::ranges::stable_sort(spots, {}, [fingertip](Vec2 spot) { return spot.distance(fingertip); });
    }
    struct Pose {
        Vec2 spot;
        float turn = 0;
        float size = 1;
    } best{fingertip};
    const auto stand = [&hand, rotation, scale](const Pose& pose) {
        hand.setPosition(hand.getParent()->convertToNodeSpace(pose.spot));
        hand.setRotation(rotation + pose.turn);
        hand.setScale(scale * pose.size);
    };
    // Where no way keeps everything readable, the hand still stays on screen and hides as little of the words and
    // counters as it can, then as little of the buttons and pictures, which a player knows by a glimpse.
    std::pair<float, float> leastHidden{std::numeric_limits<float>::max(), 0};
    // The whole hand first; where the bars and the cannon leave it no room, a smaller one.
    for (const float size : kHandSizes) {
        // Another spot only moves the hand's path: each turn's path is found once, at the fingertip.
        std::vector<std::vector<Rect>> paths;
        for (const float turn : card_placement::kHandTurns) {
            stand({fingertip, turn, size});
            paths.push_back(handFrames(hand));
        }
        for (const Vec2 spot : spots) {
            for (size_t index = 0; index < paths.size(); ++index) {
                std::vector<Rect> path = paths[index];
                for (Rect& box : path) box.origin += spot - fingertip;
                const std::optional<float> hiddenWords = card_placement::pathHides(path, words, screen);
                if (!hiddenWords) continue;
                const std::pair<float, float> hidden{*hiddenWords, *card_placement::pathHides(path, pictures, screen)};
                const Pose pose{spot, card_placement::kHandTurns[index], size};
                if (hidden.first <= 0 && hidden.second <= 0) return stand(pose);
                if (hidden < leastHidden) {
                    leastHidden = hidden;
                    best = pose;
                }
            }
        }
    }
    stand(best);
}

void TutorialBase::closeAfter(float threshold) {
    if (elapsed >= threshold) TutorialManager::getInstance()->hideCurretTutorial(this);
}
