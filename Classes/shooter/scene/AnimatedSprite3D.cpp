/*
 * Loads a model with its animation and plays frame ranges of it by name. The ranges must be added
 * before a move is asked for; each play method then has `createMove` build the action and
 * `runMove` swap it in. When `createMove` returns null, nothing is swapped and the current move
 * goes on.
 */
#include "shooter/scene/AnimatedSprite3D.h"

#include "app/BaseGameScene.h"

using namespace engine;

namespace {

constexpr int kMoveTag = 3;

int toFrame(float number) {
    constexpr float kLastFrame = 1e6f;  // far beyond any model, and safely within an int
    return std::isfinite(number) ? static_cast<int>(std::clamp(number, -kLastFrame, kLastFrame)) : 0;
}

}  // namespace

AnimatedSprite3D* AnimatedSprite3D::create(const std::string& modelFile) {
    auto* sprite = make<AnimatedSprite3D>();
    if (!sprite->initWithFile(modelFile)) return nullptr;
    sprite->setContentSize(sprite->getModelSize());
    sprite->prepareAnimation(modelFile);
    return sprite;
}

AnimatedSprite3D* AnimatedSprite3D::create(const std::string& modelFile, const std::string& texture) {
    AnimatedSprite3D* sprite = create(modelFile);
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

void AnimatedSprite3D::prepareAnimation(const std::string& modelFile) { animation = Animation3D::create(modelFile); }

void AnimatedSprite3D::addAnimTimings(const Json& moves) {
    for (const auto& [name, text] : moves.members()) {
        const Vec2 frames = BaseGameScene::PosFromString(text.asString());
        addAnimTiming(name, {toFrame(frames.x), toFrame(frames.y)});
    }
}

// The result tells only that the file was read, not that it held moves for this model.
bool AnimatedSprite3D::loadTiming(const std::string& file, const std::string& modelKey) {
    const std::optional<Json> document = Json::load(file);
    if (document) addAnimTimings((*document)["animations"][modelKey]);
    return document.has_value();
}

void AnimatedSprite3D::play(const std::string& name, bool loop) {
    if (Action* move = createMove(name)) runMove(loop ? act::forever(move) : move);
}

// The name is copied because the callback runs later, when the caller's characters may be gone. If
// `name` has no range, `nextName` is not started either.
void AnimatedSprite3D::play(const std::string& name, const char* nextName) {
    playWithCallBack(name, [this, next = std::string(nextName)] { playIdle(next); });
}

// The old move stops at once, not after the delay.
void AnimatedSprite3D::playDelayed(const std::string& name, float delay) {
    if (Action* move = createMove(name)) runMove(act::sequence(act::delay(delay), move));
}

// A move started before this one ends replaces the whole sequence, and the callback with it.
void AnimatedSprite3D::playWithCallBack(const std::string& name, std::function<void()> callback) {
    if (Action* move = createMove(name)) runMove(act::sequence(move, act::call(std::move(callback))));
}

void AnimatedSprite3D::playIdleWithTwoParts(const std::string& first, const std::string& second) {
    Action* there = createMove(first);
    Action* back = createMove(second);
    if (there && back) runMove(act::forever(act::sequence(there, back)));
}

void AnimatedSprite3D::playAllLooped() {
    if (animation) runMove(act::forever(act::animate3D(*animation)));
}

void AnimatedSprite3D::stopAnimActions() { stopActionByTag(kMoveTag); }

Action* AnimatedSprite3D::createMove(const std::string& name) const {
    if (!animation) return nullptr;
    const auto timing = timings.find(name);
    if (timing == timings.end()) {
        reportMissing("move", name);
        return nullptr;
    }
    return act::animate3D(timing->second.first, timing->second.last);
}

// Stops by tag, so actions on the sprite with other tags keep running.
void AnimatedSprite3D::runMove(Action* action) {
    stopAnimActions();
    runAction(action, kMoveTag);
}
