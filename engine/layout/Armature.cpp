/*
 * Builds a node around a layout file's tree and runs the same file's timeline on that tree as an
 * action. Movements are the timeline's clips: playing one seeks the timeline, hooks its end and
 * tells one listener. A file that can't be read leaves no timeline, and the controls then do
 * nothing.
 */
#include "engine/layout/Armature.h"

#include "engine/layout/LayoutLoader.h"

namespace engine {

Armature* Armature::create(std::string_view file) {
    auto* armature = make<Armature>();
    armature->setCascadeOpacityEnabled(true);
    if (const auto document = layoutDocument(file)) {
        armature->skeleton = buildLayoutTree((*document)["root"]);
        armature->setContentSize(armature->skeleton->getContentSize());
        armature->addPart(armature->skeleton);
        armature->timeline = Timeline::fromFile(file);
        armature->skeleton->runAction(armature->timeline);
    }
    return armature;
}

void Armature::onEnter() {
    Node::onEnter();
    // A clean-up while it was away has taken the timeline off.
    if (skeleton && skeleton->getNumberOfRunningActions() == 0) skeleton->runAction(timeline);
}

void Armature::play(std::string_view movement, std::optional<bool> loop) {
    if (!timeline) return;
    const bool repeats = loop.value_or(timeline->isLoopClip(movement));
    timeline->play(movement, repeats);
    if (!timeline->hasClip(movement)) return;
    current = movement;
    // Weak, so that the hook does nothing once the armature is gone.
    timeline->setLastFrameCallback([self = WeakPtr(this), repeats] {
        if (self) self->notify(repeats ? MovementEvent::LoopComplete : MovementEvent::Complete);
    });
    // Last, so that a listener which plays another movement from here keeps that movement's hook.
    notify(MovementEvent::Start);
}

void Armature::playWithIndex(size_t index) {
    if (index < getMovementCount()) play(timeline->getClipNames()[index]);
}

size_t Armature::getMovementCount() const { return timeline ? timeline->getClipNames().size() : 0; }

void Armature::stop() {
    if (timeline) timeline->pause();
}

void Armature::gotoAndPause(int frame) {
    // Frames count from the movement's start: in one from 40 to 60, 5 shows frame 45.
    if (timeline) timeline->gotoFrameAndPause(timeline->getClip(current).first + frame);
}

void Armature::setSpeedScale(float speed) {
    if (timeline) timeline->setTimeSpeed(speed);
}

void Armature::notify(MovementEvent event) {
    // The copies outlive a listener that replaces itself or plays another movement.
    if (const Callback listener = callback) listener(event, std::string(current));
}

}  // namespace engine
