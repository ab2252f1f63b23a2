/*
 * Reads the timeline part of a layout into clips, loop names and tracks, and works out a track's
 * value at a given frame to set it on a node. Reading refuses a track without keys and sorts the
 * rest by frame; apply depends on both, as it searches by halves and takes a key without checking
 * that there is one.
 */
#include "engine/layout/TimelineData.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

// A single value fills all three places, so a scale of 2 applies to both axes; true becomes 1 and
// false 0.
std::array<float, 3> readNumbers(const Json& value) {
    if (value.isArray()) return {value[0].asFloat(), value[1].asFloat(), value[2].asFloat()};
    const float number = value.isBool() ? static_cast<float>(value.asBool()) : value.asFloat();
    return {number, number, number};
}

void showImage(Node& node, const std::string& image) {
    auto* view = dynamic_cast<ui::ImageView*>(&node);
    Sprite* sprite = view ? view->getSprite() : dynamic_cast<Sprite*>(&node);
    // The pose is applied again at each step, so a picture already shown is left alone. The first
    // test keeps a sprite without a frame from matching a lookup that finds none.
    if (!sprite || (sprite->getSpriteFrame() && sprite->getSpriteFrame() == SpriteFrameCache::instance().find(image)))
        return;
    if (view) {
        view->loadTexture(image);
    } else {
        sprite->setImage(image);
    }
}

}  // namespace

std::optional<Track> Track::read(const Json& spec) {
    using enum Property;
    static const std::map<std::string, Property> properties = {
        {"pos", Position},    {"x", X},         {"y", Y},       {"scale", Scale},     {"rotation", Rotation},
        {"opacity", Opacity}, {"color", Color}, {"size", Size}, {"visible", Visible}, {"image", Image},
    };
    const auto named = properties.find(spec["property"].asString());
    if (named == properties.end() || spec["keys"].elements().empty()) return {};

    Track track;
    track.path = spec["node"].asString();
    track.property = named->second;
    // Nothing lies between two pictures or between shown and hidden, so these use the step easing
    // whatever the key names.
    const bool stepped = track.property == Visible || track.property == Image;
    for (const Json& key : spec["keys"].elements()) {
        // A key is [frame, value, easing], and its easing shapes the stretch from this key to the
        // next. The value is kept both as numbers and as text, since only an image track uses the
        // text.
        track.keys.push_back({key[0].asFloat(), readNumbers(key[1]), key[1].asString(),
                              easing::named(stepped ? "step" : key[2].asString())});
    }
    // Stable, so keys on the same frame keep the file's order and the last of them holds from that
    // frame on.
    std::ranges::stable_sort(track.keys, {}, &Key::frame);
    return track;
}

void Track::apply(Node& node, float frame) const {
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
    // Before the first key its value holds, and after the last key that one's does.
    const Key& key = next == keys.begin() ? *next : *(next - 1);
    auto value = key.numbers;
    if (next != keys.begin() && next != keys.end()) {
        // Between keys of 0 at frame 10 and 100 at frame 20, frame 15 gives 50 if the easing is
        // linear. The divisor can't be zero, because next lies strictly after the frame and key
        // doesn't.
        const float t = key.easing((frame - key.frame) / (next->frame - key.frame));
        for (size_t i = 0; i < value.size(); ++i) value[i] += (next->numbers[i] - value[i]) * t;
    }
    switch (property) {
        case Property::Position: return node.setPosition(value[0], value[1]);
        case Property::X: return node.setPositionX(value[0]);
        case Property::Y: return node.setPositionY(value[0]);
        case Property::Scale: return node.setScale(value[0], value[1]);
        case Property::Rotation: return node.setRotation(value[0]);
        case Property::Opacity: return node.setOpacity(toChannel(value[0]));
        case Property::Color: return node.setColor({toChannel(value[0]), toChannel(value[1]), toChannel(value[2])});
        case Property::Size: return node.setContentSize({value[0], value[1]});
        case Property::Visible: return node.setVisible(value[0] != 0);
        case Property::Image: return showImage(node, key.image);
    }
}

TimelineData::TimelineData(std::string fileName, const Json& spec)
    : file(std::move(fileName)), length(std::max(spec["length"].asInt(), 0)) {
    for (const auto& [name, frames] : spec["clips"].members()) {
        // An end before the start gives a clip of one frame: [30, 10] becomes 30 to 30.
        clips.emplace_back(name, Timeline::Clip{frames[0].asInt(), std::max(frames[0].asInt(), frames[1].asInt())});
    }
    for (const Json& name : spec["loops"].elements()) loops.insert(name.asString());
    for (const Json& trackSpec : spec["tracks"].elements()) {
        // A track that can't be read is left out and the others still play.
        if (auto track = Track::read(trackSpec)) tracks.push_back(std::move(*track));
    }
}

}  // namespace engine
