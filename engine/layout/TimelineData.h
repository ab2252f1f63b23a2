#pragma once

#include "engine/actions/Easing.h"
#include "engine/files/Json.h"
#include "engine/layout/Timeline.h"

namespace engine {

/// The keys of one property of one node.
class Track {
public:
    /// Nothing for an unknown property or a track without keys.
    static std::optional<Track> read(const Json& spec);

    const std::string& nodePath() const { return path; }
    void apply(Node& node, float frame) const;

private:
    enum class Property { Position, X, Y, Scale, Rotation, Opacity, Color, Size, Visible, Image };
    struct Key {
        float frame = 0;
        std::array<float, 3> numbers{};
        std::string image;
        Easing easing;
    };

    std::string path;
    Property property = Property::Position;
    std::vector<Key> keys;
};

/// What all timelines made from one file share.
struct TimelineData {
    TimelineData() = default;
    TimelineData(std::string fileName, const Json& spec);

    std::string file;
    int length = 0;
    std::vector<std::pair<std::string, Timeline::Clip>> clips;
    std::set<std::string, std::less<>> loops;
    std::vector<Track> tracks;
};

}  // namespace engine
