// The actions that change one property of their node.
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine::act {
namespace {

/// An action written as a function: given the node at the start, it returns what to do at each progress.
class Change final : public Action {
public:
    using Apply = std::function<void(float)>;
    using Begin = std::function<Apply(Node&)>;
    using Reverse = std::function<Action*()>;

    // Negative durations count as instant.
    Change(float seconds, Begin begin, Reverse makeReverse)
        : Action(std::max(seconds, 0.0f)), begin(std::move(begin)), makeReverse(std::move(makeReverse)) {}

    void start(Node* node) override {
        Action::start(node);
        // Runs at each start, so an action that is run again begins from the node's state at that
        // time. Until then there is nothing for update to call.
        apply = begin(*node);
    }
    void update(float progress) override { apply(progress); }
    // The reverse is made only on request. Making it in advance would never end, as the reverse of
    // a "by" action has a reverse of its own.
    Action* reverse() const override { return makeReverse ? makeReverse() : nullptr; }

private:
    Begin begin;
    Reverse makeReverse;
    Apply apply;
};

Action* change(float seconds, Change::Begin begin, Change::Reverse reverse = {}) {
    return make<Change>(seconds, std::move(begin), std::move(reverse));
}

Action* instant(std::function<void(Node&)> effect, Change::Reverse reverse = {}) {
    // The effect ignores the progress. With duration 0 the first step is also the last, so it
    // happens once in a run.
    return change(
        0, [effect](Node& node) { return [&node, effect](float) { effect(node); }; }, std::move(reverse));
}

/// Moves the node along offsets from its start. What others move it meanwhile shifts the whole path.
Change::Apply follow(Node& node, std::function<Vec2(float)> offsetAt) {
    return [&node, offsetAt, origin = node.getPosition(), placed = node.getPosition()](float t) mutable {
        // Whatever the node has moved since the last update is taken into the origin. If it was
        // placed at x = 4 from an origin of 0 and is now found at 9, the origin becomes 5, and an
        // offset of 6 places it at 11.
        origin += node.getPosition() - placed;
        placed = origin + offsetAt(t);
        node.setPosition(placed);
    };
}

Change::Apply hop(Node& node, Vec2 offset, float height, int jumps) {
    return follow(node, [=](float t) {
        // The phase runs from 0 to 1 within each jump, and the parabola reaches the full height at
        // 0.5. Two jumps at t = 0.25 are at the first peak; at t = 1 the phase is 0 again, so the
        // node lands on the offset. With 0 jumps this is a straight move, which moveTo and moveBy
        // rely on.
        const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
        return offset * t + Vec2(0, 4 * height * phase * (1 - phase));
    });
}

Change::Apply curve(Node& node, Vec2 control1, Vec2 control2, Vec2 end) {
    return follow(node, [=](float t) {
        const float u = 1 - t;
        // The curve starts at offset 0, so the term of its first point drops out.
        return control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + end * (t * t * t);
    });
}

// Unlike a move, this sets values counted from the start alone, so two of them on one node
// overwrite each other. The same goes for turn, fade and tint.
Change::Apply rescale(Node& node, Vec2 to) {
    return [&node, from = Vec2(node.getScaleX(), node.getScaleY()), to](float t) {
        node.setScale(std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t));
    };
}

Change::Apply turn(Node& node, float degrees) {
    return [&node, from = node.getRotation(), degrees](float t) { node.setRotation(from + degrees * t); };
}

Change::Begin fade(uint8_t to) {
    return [to](Node& node) {
        // The subtraction is done in int, so fading from 255 to 0 gives -255 instead of wrapping
        // round.
        return [&node, from = node.getOpacity(), to](float t) { node.setOpacity(toChannel(from + (to - from) * t)); };
    };
}

// Takes differences to the colour at the start, which may be negative.
Change::Apply tint(Node& node, int red, int green, int blue) {
    return [=, &node, from = node.getColor()](float t) {
        node.setColor({toChannel(from.r + red * t), toChannel(from.g + green * t), toChannel(from.b + blue * t)});
    };
}

}  // namespace

Action* moveTo(float seconds, Vec2 position) { return jumpTo(seconds, position, 0, 0); }
Action* moveBy(float seconds, Vec2 offset) { return jumpBy(seconds, offset, 0, 0); }

Action* jumpTo(float seconds, Vec2 position, float height, int jumps) {
    // The distance is worked out at the start, when the node and its position are known. For that
    // reason there is no fixed offset to reverse.
    return change(seconds, [=](Node& node) { return hop(node, position - node.getPosition(), height, jumps); });
}

Action* jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    return change(
        seconds, [=](Node& node) { return hop(node, offset, height, jumps); },
        [=] { return jumpBy(seconds, -offset, height, jumps); });
}

Action* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return change(seconds, [=](Node& node) {
        const Vec2 origin = node.getPosition();
        // Makes the points relative to the start, as curve expects them.
        return curve(node, control1 - origin, control2 - origin, end - origin);
    });
}

Action* bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return change(
        seconds, [=](Node& node) { return curve(node, control1, control2, end); },
        [=] { return bezierBy(seconds, control2 - end, control1 - end, -end); });
}

Action* scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }
Action* scaleBy(float seconds, float factor) { return scaleBy(seconds, factor, factor); }

Action* scaleTo(float seconds, float scaleX, float scaleY) {
    return change(seconds, [=](Node& node) { return rescale(node, {scaleX, scaleY}); });
}

Action* scaleBy(float seconds, float factorX, float factorY) {
    return change(
        seconds,
        [=](Node& node) {
            // Multiplies the scale found at the start, so running the action twice applies the
            // factor twice.
            return rescale(node, {node.getScaleX() * factorX, node.getScaleY() * factorY});
        },
        [=] { return scaleBy(seconds, 1 / factorX, 1 / factorY); });
}

Action* rotateTo(float seconds, float degrees) {
    return change(seconds, [=](Node& node) {
        node.setRotation(std::fmod(node.getRotation(), 360.0f));
        // The remainder lies between -180 and 180. From 350 to 10 degrees it is 20, so the node
        // turns on to 370, and the next rotateTo first brings that back to 10.
        return turn(node, std::remainder(degrees - node.getRotation(), 360.0f));
    });
}

Action* rotateBy(float seconds, float degrees) {
    return change(
        seconds, [=](Node& node) { return turn(node, degrees); }, [=] { return rotateBy(seconds, -degrees); });
}

Action* fadeTo(float seconds, uint8_t opacity) { return change(seconds, fade(opacity)); }

Action* fadeIn(float seconds) {
    // Starts from the current opacity rather than from 0; its reverse goes down to 0, not to where
    // this one began.
    return change(seconds, fade(255), [=] { return fadeOut(seconds); });
}

Action* fadeOut(float seconds) {
    return change(seconds, fade(0), [=] { return fadeIn(seconds); });
}

Action* tintTo(float seconds, Color3B color) {
    return change(seconds, [=](Node& node) {
        const Color3B from = node.getColor();
        // Adding the full difference at progress 1 lands on the wanted colour.
        return tint(node, color.r - from.r, color.g - from.g, color.b - from.b);
    });
}

Action* tintBy(float seconds, int red, int green, int blue) {
    return change(
        seconds, [=](Node& node) { return tint(node, red, green, blue); },
        [=] { return tintBy(seconds, -red, -green, -blue); });
}

Action* tween(float seconds, float from, float to, std::function<void(float)> receiver) {
    // The node plays no part; the reverse hands out the same values from the other end.
    return change(
        seconds, [=](Node&) { return [=](float t) { receiver(std::lerp(from, to, t)); }; },
        [=] { return tween(seconds, to, from, receiver); });
}

Action* delay(float seconds) {
    // As a tween it has a reverse of equal length, so a reversed sequence keeps its pauses.
    return tween(seconds, 0, 0, [](float) {});
}

Action* call(std::function<void()> callback) {
    const auto effect = [callback](Node&) {
        if (callback) callback();
    };
    // The reverse of a call is the same call.
    return instant(effect, [callback] { return call(callback); });
}

Action* show() {
    // Here the function hide itself serves as the maker of the reverse, as show does below.
    return instant([](Node& node) { node.setVisible(true); }, hide);
}

Action* hide() {
    return instant([](Node& node) { node.setVisible(false); }, show);
}

Action* removeSelf() {
    // Has no reverse, so a reversed sequence leaves it out.
    return instant([](Node& node) { node.removeFromWithinAction(); });
}

}  // namespace engine::act
