// The celebrations that play over and behind the field. None of them touches the game.
#include "data/AudioData.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr Color4B kSplashColor{1, 236, 237, 255};
// Lower than kWowUnderLessonGlobalZ, so a message that gives way to a lesson still lies in front
// of the splash.
constexpr float kSplashGlobalZ = -4;
constexpr float kSplashFadeSeconds = 0.5f;
constexpr auto kSplashBubbles = "splash_effect_bubble";

constexpr float kWowGlobalZ = 95;
// Beneath the field and a lesson's darkness, above the level's backdrop.
constexpr float kWowUnderLessonGlobalZ = -1;
constexpr auto kUnderLessonCheck = "under_lesson";
constexpr int kWellDoneDrop = 3;
constexpr int kMeowelousDrop = 9;
constexpr float kSeedScale = 0.05f;  // messages and stars grow out of a dot

/// Starts a random movement on each armature among the children, or stops them all.
void stirArmatures(const Node* parent, bool on) {
    for (Node* child : parent->getChildren()) {
        // Children that are not armatures are passed over, so a layout may mix them with plain
        // pictures.
        auto* armature = dynamic_cast<Armature*>(child);
        if (!armature) continue;
        if (on) {
            armature->playWithIndex(random::range(0, static_cast<int>(armature->getMovementCount()) - 1));
        } else {
            armature->stop();
        }
    }
}

// The glow becomes a child, so it scales, moves and disappears with its node. The local order of
// -1 puts it behind, which works only while both share one global order; that is why the node's
// global order must be set before this call.
Sprite* addGlowBehind(Node* node, const std::string& picture) {
    Sprite* glow = Sprite::create(picture);
    glow->setPosition(node->getAnchorPointInPoints());
    glow->setGlobalZOrder(node->getGlobalZOrder());
    node->addChild(glow, -1);
    return glow;
}

// Both sequences last 1.4 seconds. The glow fades in from 0.5 to 0.7, swells by a fifth until
// 0.95, holds until 1.15, and shrinks back while it fades out from 1.2. The rotation has no end of
// its own and stops when the glow is removed.
void flare(Node* glow) {
    glow->setOpacity(1);
    glow->runAction(act::sequence(act::delay(0.5f), act::fadeIn(0.2f), act::delay(0.5f), act::fadeOut(0.2f)));
    glow->runAction(
        act::sequence(act::delay(0.7f), act::scaleBy(0.25f, 1.2f), act::delay(0.2f), act::scaleTo(0.25f, 1)));
    glow->runAction(act::forever(act::rotateBy(0.6f, 20)));
}

/// Pops up below its place, hangs for a moment and shrinks into the target.
void flyToGoal(Node* item, Vec2 target) {
    constexpr float kBeat = 0.45f;
    constexpr float kSmall = 0.1f;
    item->setScale(kSmall);
    item->runAction(act::spawn(act::moveBy(kBeat, {0, -50}), act::scaleTo(kBeat, 1)));
    item->runAction(act::sequence(act::delay(1.5f * kBeat), act::moveTo(kBeat, target)));
    item->runAction(act::sequence(act::delay(2 * kBeat), act::scaleTo(kBeat, kSmall), act::removeSelf()));
}

/// A lesson shows over the level (one that waits unseen does not count).
bool isLessonOnScreen() {
    const TutorialBase* lesson = TutorialManager::getInstance()->getCurrentTutor();
    return lesson && lesson->isOnScreen();
}

/// A message that shows with a lesson, or when one comes, goes beneath its darkness, so that the lesson can be read.
void keepUnderLessons(Node* message) {
    const auto lower = [message](float) {
        // The whole subtree is lowered, so a glow goes down with its message. Nothing raises it
        // again, even if the lesson closes first.
        if (isLessonOnScreen()) message->walk([](Node& each) { each.setGlobalZOrder(kWowUnderLessonGlobalZ); });
    };
    // The first check runs at once, so a message that appears during a lesson does not start out
    // above it.
    lower(0);
    message->schedule(kUnderLessonCheck, {}, lower);
}

}  // namespace

// Can be called again with the same value, as each combo update does: the armatures are touched
// only when the visibility changes, and the loops start only if none are held.
void ShooterScene::showDoubleScoreWave(bool on) {
    if (view.doubleScoreEffect->isVisible() != on) {
        view.doubleScoreEffect->setVisible(on);
        stirArmatures(view.doubleScoreEffect, on);
    }
    if (!on) {
        // The list is emptied as it is read, so a second call to switch off finds no sounds to
        // stop.
        for (int sound : std::exchange(doubleScoreSounds, {})) AudioData::stopSnd(sound);
    } else if (doubleScoreSounds.empty()) {
        doubleScoreSounds = {AudioData::playSnd("DoubleScoreLoop", true), AudioData::playSnd("DoubleScoreTime", true)};
    }
}

void ShooterScene::initSplashEffect(float scale) {
    view.splashLayer = LayerColor::create(kSplashColor);
    view.splashLayer->setGlobalZOrder(kSplashGlobalZ);
    Node* bubbles = loadLayoutOrEmpty("res/BubbleEffectNode");
    bubbles->setName(kSplashBubbles);
    bubbles->setScale(scale);
    view.splashLayer->addChild(bubbles);
    // A duration of 0 hides the layer and stops the bubbles. It needs view.splashLayer set and the
    // named bubbles already inside, because the stopping looks them up by name.
    showBackSplash(0);
    addChild(view.splashLayer, -1);
}

// The splash stays for the duration plus half a second of fading at either end: 3 gives 4 seconds
// in all. Zero or less hides it immediately.
void ShooterScene::showBackSplash(float duration) {
    Node* layer = view.splashLayer;
    layer->setVisible(duration > 0);
    if (duration <= 0) return stopSplashEffect();

    layer->setOpacity(1);
    // The bubbles stay still if the double score wave is already showing. onComboUpdate starts the
    // splash before it switches the wave on, so at that step they still move.
    if (!view.doubleScoreEffect->isVisible()) stirArmatures(layer->require(kSplashBubbles), true);
    layer->runAction(act::sequence(act::fadeIn(kSplashFadeSeconds), act::delay(duration),
                                   act::fadeOut(kSplashFadeSeconds), act::hide(),
                                   act::call([this] { stopSplashEffect(); })));
}

void ShooterScene::stopSplashEffect() { stirArmatures(view.splashLayer->require(kSplashBubbles), false); }

void ShooterScene::onBallsStartFalling(int count) {
    // The larger limit is tested first, since 9 balls pass both. From 3 to 8 give the smaller
    // praise, fewer give none.
    if (count >= kMeowelousDrop) {
        showWowMessage("res/wowhints/meowelous.png", false, {0.5f, 0.5f});
        AudioData::playSnd("Meowelous");
    } else if (count >= kWellDoneDrop) {
        showWowMessage("res/wowhints/well_done.png", false, {0.5f, 0.4f});
        AudioData::playSnd("WellDoneMate");
    }
}

void ShooterScene::showWowMessage(const std::string& picture, bool withGlow, Vec2 relative) {
    constexpr Vec2 kUsualPlace{0.5f, 1 / 1.5f};
    // An empty vector stands for the usual place, so a message cannot be asked for at exactly 0,
    // 0.
    if (relative == Vec2{}) relative = kUsualPlace;

    Sprite* message = Sprite::create(picture);
    message->setScale(kSeedScale);
    message->setPosition(visibleSize.width * relative.x, visibleSize.height * relative.y);
    message->setGlobalZOrder(kWowGlobalZ);
    addChild(message);
    setVisibleBoss(false);
    // The glow's picture is found by name: "DoubleScore.png" becomes "DoubleScore_ef.png". A
    // message shown with a glow needs such a file beside it.
    if (withGlow) flare(addGlowBehind(message, picture.substr(0, picture.rfind('.')) + "_ef.png"));
    keepUnderLessons(message);

    // Growth is relative to the seed scale: 0.05 times 22 ends at 1.1. The reverse leads back to
    // 0.05, and the message is gone after 2 seconds, when the boss's visibility is decided anew.
    // Changing kSeedScale changes the full size too.
    Action* grow = act::scaleBy(0.25f, 22);
    message->runAction(act::sequence(grow, act::delay(1.5f), act::spawn(grow->reverse(), act::fadeOut(0.25f)),
                                     act::call([this] { onCheckVisibleBoss(); }), act::removeSelf()));
}

void ShooterScene::showStarFlight(int number, Vec2 target) {
    Sprite* star = Sprite::create("ico_star_gold.png");
    star->setScale(kSeedScale);
    star->setPosition(visibleSize.center());
    addChild(star);
    AudioData::playSnd(format("ScoreStar%i", number));

    // The star grows from 0.05 to 0.75, waits and flies, one second for each part.
    // showProgressStar lights the star on the bar after 2.9 seconds, so the two timings have to
    // change together.
    Action* grow = act::scaleBy(1, 15);
    star->runAction(
        act::sequence(grow, act::delay(1), act::spawn(grow->reverse(), act::moveTo(1, target)), act::removeSelf()));

    Sprite* glow = addGlowBehind(star, "res/wowhints/DoubleScore_ef.png");
    glow->setBlendMode(BlendMode::Add);
    glow->runAction(act::forever(act::thereAndBack(act::rotateBy(0.5f, -45))));
}

void ShooterScene::onBallLostRoot(BallItem& ball) {
    // Shaped like the bubble, so that what it takes over from the bubble keeps its place.
    Node* holder = Node::create();
    holder->setContentSize(ball.getContentSize());
    holder->setAnchorPoint(ball.getAnchorPoint());

    const bool isAnimal = ball.getType() == BALL_ANIMAL;
    if (levelData().mode == LevelMode::Rescue && isAnimal) {
        // Goes through a copy of the list, because handing a child to the holder changes the
        // bubble's own list during the loop.
        for (Node* child : Children(ball.getChildren())) holder->addChild(child);
    } else if (levelData().mode == LevelMode::Classic && !isAnimal) {
        Sprite* knot = Sprite::create("futer_part_01.png");
        knot->setPosition(holder->getAnchorPointInPoints());
        holder->addChild(knot);
        AudioData::playSnd("TopCellClearance");
    } else {
        // onGameEvent leaves this label alone in boss levels, so the finished goal is written
        // here; a restart puts back "0/1".
        view.progressLabel->setString("1/1");
        holder->addChild(ball.getChildByTag(BossBall::TAG_BOSS_CONTAINER));
    }

    // The grid position is turned into a screen point and then into this scene's space, because
    // the holder is the scene's child. The icon's origin below takes the same way from world
    // space.
    holder->setPosition(convertToNodeSpace(game->fieldToScreenPoint(ball.getGridPos())));
    addChild(holder);
    flyToGoal(holder, convertToNodeSpace(view.modeIcon->convertToWorldSpace({})));
}
