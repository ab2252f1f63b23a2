#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shooter/balls/BallItem.h"

/// What the special kinds share: an animated layout for a look, and an ear for the field's events.
///
/// A bubble that is cleaned up stops listening at once. It lives to the end of the frame, and after a restart it
/// would otherwise hear the next attempt begin.
class SpecialBall : public BallItem {
public:
    void cleanup() override;

protected:
    /// The flood distance of the bubbles that a shot comes to rest against.
    static constexpr int kNextToShot = 1;
    /// The local z of kinds that reach beyond their cell.
    static constexpr int kAbovePlainZ = 6;
    static constexpr int kEffectZ = 10;
    static constexpr float kDegreesPerSide = 60.0f;

    using BallItem::BallItem;

    void listen(std::string_view event, std::function<void()> callback, int priority = 1);
    void listen(std::string_view event, engine::EventDispatcher::Callback callback, int priority);
    /// Calls back with each shot that comes to rest, unless the bolt or another bubble has taken it already.
    void listenForLanding(std::function<void(BallItem&)> callback);
    /// Calls back whenever the field has finished its checks.
    void listenForChecks(const std::function<void()>& callback);
    void stopListening() { listeners.clear(); }
    /// Sends an event with this bubble as its payload.
    void send(std::string_view event);

    /// Makes a layout the bubble's look, in place of the one before.
    void showLayout(const std::string& file, float scale = 1.0f);
    /// Starts somewhere within the clip, so that bubbles of one kind do not move in step.
    void loopFromRandomFrame(const std::string& clip);
    /// Plays a frame animation once beside the bubble, where it outlasts it.
    void showEffect(const std::string& animation, engine::Vec2 position, float scale, bool twoDigits = false);
    /// The same where the bubble is, followed by a call that is dropped when the bubble has left the field by then.
    void showEffectThen(const std::string& animation, float scale, std::function<void()> callback);
    void playSoundInView(const std::string& sound) const;
    void bringToFront();
    /// A point of the bubble's own space, that far from its centre in the direction of a neighbour.
    engine::Vec2 pointTowards(int side, float distance) const;

    /// Whether it hangs in the part of the field that the player sees.
    bool hangsInView() const { return rooted && !lost && isOnScreen() && isBelowFieldTop(); }
    static bool isBonusShot(const BallItem* ball) { return ball && ball->getBonusType() != BONUS_NONE; }
    /// Keeps a shot that has just come to rest out of the grid.
    static void takeAway(BallItem& shot);
    /// The damped body of spiked, Tesla and gravity bubbles, attached at once.
    void createDampedBody(float mass, float velocityLimit);

    engine::RefPtr<engine::Node> animNode;
    engine::RefPtr<engine::Timeline> animTimeline;

private:
    std::vector<engine::Listener> listeners;
};
