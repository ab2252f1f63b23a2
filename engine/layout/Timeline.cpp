/*
 * Moves a layout's nodes through the frames of its timeline. The parsed data is shared by the
 * timelines of one file, while position, range, callbacks and the weak links to nodes, bound in
 * start, belong to each timeline. A step advances the position, shows the pose, fires the frame
 * callbacks and then the end callback, and only after that wraps a loop. Seeking raises a counter,
 * by which a step notices that a callback has moved the timeline and drops the rest of its work.
 */
#include "engine/layout/Timeline.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/TimelineData.h"

namespace engine {
namespace {

constexpr float kFramesPerSecond = 60;
// Absorbs rounding errors in the sum of small steps: 9.995 counts as frame 10, so that frame's
// callback isn't put off until the next step.
constexpr float kFrameTolerance = 0.01f;

struct ParsedTimelines {
    std::map<std::string, std::shared_ptr<const TimelineData>, std::less<>> byFile;
};

const Timeline::Clip* findClip(const TimelineData& data, std::string_view name) {
    const auto found = std::ranges::find_if(data.clips, [name](const auto& clip) { return clip.first == name; });
    return found == data.clips.end() ? nullptr : &found->second;
}

}  // namespace

Timeline* Timeline::fromFile(std::string_view fileWithExtension) {
    const auto document = layoutDocument(fileWithExtension);
    if (!document) return nullptr;
    const std::string file(fileWithExtension);
    auto& parsed = immortal<ParsedTimelines>().byFile[file];
    // The lookup above leaves a null entry for a new file, which is filled here once; later
    // timelines share it.
    if (!parsed) parsed = std::make_shared<const TimelineData>(file, (*document)["timeline"]);
    return make<Timeline>(parsed);
}

Timeline* Timeline::load(std::string_view path) { return fromFile(std::string(path) + kLayoutExtension); }

Timeline* Timeline::runOn(Node* node, std::string_view path) {
    Timeline* timeline = load(path);
    if (!timeline) timeline = make<Timeline>(std::make_shared<const TimelineData>());
    if (node) node->runAction(timeline);
    return timeline;
}

// The parameter has been moved from by the time the range is set, hence this->data. The endless
// duration fits an action that is never done by itself.
Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : Action(std::numeric_limits<float>::infinity()), data(std::move(data)), range{0, this->data->length} {}

Timeline::~Timeline() = default;

void Timeline::start(Node* node) {
    Action::start(node);
    host = node;
    trackNodes.clear();
    for (const Track& track : data->tracks) {
        // One entry for each track, in the same order, because applyPose pairs them by index. A
        // track with an empty path moves the node that runs the timeline.
        trackNodes.emplace_back(track.nodePath().empty() ? node : node->findNode(track.nodePath()));
    }
    // Playing before the timeline had a node could show nothing, so the pose is shown now. If
    // nothing was played or sought, the nodes stay as the layout placed them.
    if (seeks > 0) applyPose();
}

void Timeline::stop() {
    pause();
    if (host) host->stopAction(this);
}

void Timeline::play(std::string_view clip, bool loop) {
    if (const Clip* found = findClip(*data, clip)) return gotoFrameAndPlay(found->first, found->last, loop);
    reportMissing("clip", data->file + ':' + std::string(clip));
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) { gotoFrameAndPlay(frame, data->length, loop); }

void Timeline::gotoFrameAndPlay(int first, int last, bool loop) {
    // A last frame before the first gives a range of one frame: (20, 10) becomes 20 to 20.
    range = {first, std::max(first, last)};
    looping = loop;
    playing = true;
    seek(static_cast<float>(first));
}

void Timeline::gotoFrameAndPause(int frame) {
    // The range runs on to the timeline's end, so that resume continues from this frame.
    range = {frame, std::max(frame, data->length)};
    playing = false;
    seek(static_cast<float>(frame));
}

void Timeline::setCurrentFrame(int frame) { seek(static_cast<float>(std::clamp(frame, range.first, range.last))); }

void Timeline::forEachFrame(const std::function<void()>& atEachFrame) {
    // Sets the position directly and not through seek, so the callbacks still due and the seek
    // counter stay untouched.
    const float was = position;
    for (int frame = range.first; frame <= range.last; ++frame) {
        position = static_cast<float>(frame);
        applyPose();
        atEachFrame();
    }
    position = was;
    applyPose();
}

void Timeline::seek(float frame) {
    position = frame;
    // The frame sought is itself still due: after a seek to 10, a callback on 10 fires in the next
    // step while playing, not inside the seek.
    firstUnreported = frame;
    ++seeks;
    applyPose();
}

void Timeline::applyPose() {
    for (size_t i = 0; i < trackNodes.size(); ++i) {
        if (Node* node = trackNodes[i]) data->tracks[i].apply(*node, position);
    }
}

void Timeline::step(float dt) {
    if (!playing) return;
    const auto last = static_cast<float>(range.last);
    // At speed 1, a dt of 0.1 moves 6 frames, from 10 to 16.
    float reached = position + dt * speed * kFramesPerSecond;
    if (std::abs(reached - std::round(reached)) < kFrameTolerance) reached = std::round(reached);
    const bool ended = reached >= last;
    position = std::min(reached, last);
    applyPose();
    // Cleared before the callbacks run, so that one which starts another clip isn't paused
    // afterwards.
    if (ended && !looping) playing = false;

    const uint32_t seeksBefore = seeks;
    fireFrameCallbacks();
    // If a frame callback has sought elsewhere, the end reached above belongs to the old range and
    // isn't reported.
    if (!ended || seeks != seeksBefore) return;
    if (const Callback callback = lastFrameCallback) callback();
    if (!looping || !playing || seeks != seeksBefore) return;

    // The pose stays the last one for this step, so that a loop whose ends differ shows both.
    const auto first = static_cast<float>(range.first);
    // Carries the overshoot into the next round: in a range of 10 to 20, reaching 23 continues at
    // 13. A range of one frame stays on it, which avoids fmod by zero.
    position = last > first ? first + std::fmod(reached - last, last - first) : first;
    // Frames skipped by the carry, 10 to 13 in that case, are still reported in the next step.
    firstUnreported = first;
}

void Timeline::fireFrameCallbacks() {
    // At position 12.4, frame 12 is reported now and the next call begins at 13, so a frame isn't
    // reported twice in one pass.
    const float from = std::exchange(firstUnreported, std::floor(position) + 1);
    // The keys are gathered first because a callback may add or erase entries, which could
    // invalidate the iterator of a running loop.
    std::vector<std::pair<int, std::string>> due;
    for (const auto& [key, callback] : frameCallbacks) {
        if (const auto frame = static_cast<float>(key.first); frame >= from && frame <= position) due.push_back(key);
    }
    const uint32_t seeksBefore = seeks;
    for (const auto& key : due) {
        const auto found = frameCallbacks.find(key);
        // Looked up again, since an earlier callback may have removed this one, and copied, since
        // it may replace itself while it runs. A seek cancels those left.
        if (found != frameCallbacks.end() && seeks == seeksBefore) Callback(found->second)();
    }
}

void Timeline::setFrameCallback(int frame, std::string_view key, Callback callback) {
    if (callback) {
        frameCallbacks[{frame, std::string(key)}] = std::move(callback);
    } else {
        frameCallbacks.erase({frame, std::string(key)});
    }
}

void Timeline::setClipEndCallback(std::string_view clip, Callback callback) {
    const Clip* found = findClip(*data, clip);
    if (!found) return;
    // A clip that starts on the frame where this one ends must not set it off.
    Callback atEnd = [this, last = found->last, callback] {
        // With clips at 0 to 20 and 20 to 40, playing the second passes neither test for the
        // first. A range that starts earlier, or ends on 20, does set it off.
        if (range.first < last || range.last == last) callback();
    };
    // The clip's name serves as the key, so a frame callback set on that frame under the same name
    // replaces this one. An empty callback must be passed on as null, because the wrapper around
    // it would not be empty.
    setFrameCallback(found->last, clip, callback ? std::move(atEnd) : nullptr);
}

int Timeline::getCurrentFrame() const { return static_cast<int>(position); }
int Timeline::getLength() const { return data->length; }
bool Timeline::hasClip(std::string_view clip) const { return findClip(*data, clip) != nullptr; }
bool Timeline::isLoopClip(std::string_view clip) const { return data->loops.contains(clip); }

Timeline::Clip Timeline::getClip(std::string_view clip) const {
    const Clip* found = findClip(*data, clip);
    return found ? *found : Clip{};
}

std::vector<std::string> Timeline::getClipNames() const {
    std::vector<std::string> names;
    for (const auto& clip : data->clips) names.push_back(clip.first);
    return names;
}

}  // namespace engine
