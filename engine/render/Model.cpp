/*
 * Loads models through a cache by file name and computes where their joints are at a given time.
 * For a pose, the tracks overwrite parts of a copy of the resting joints, and the results are then
 * chained from parent to child. The shared model itself stays unchanged.
 */
#include "engine/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/ModelReader.h"

namespace engine {
namespace {

glm::quat toQuaternion(glm::vec4 xyzw) { return {xyzw.w, xyzw.x, xyzw.y, xyzw.z}; }

void applyTrack(const Model::Track& track, float seconds, Model::Joint& joint) {
    // Counts the keys at or before the time. With keys at 0, 1 and 2, the time 1.5 gives passed 2,
    // from 1, to 2 and t 0.5. Outside the keys both ends meet, which holds the first or last
    // value. The track must have at least one key.
    const size_t passed = std::ranges::upper_bound(track.times, seconds) - track.times.begin();
    const size_t from = passed > 0 ? passed - 1 : 0;
    const size_t to = std::min(passed, track.times.size() - 1);
    const float span = track.times[to] - track.times[from];
    const float t = track.stepped || span <= 0 ? 0 : (seconds - track.times[from]) / span;

    const glm::vec4 a = track.values[from];
    const glm::vec4 b = track.values[to];
    switch (track.property) {
        case Model::Track::Property::Translation: joint.translation = glm::mix(a, b, t); break;
        case Model::Track::Property::Scale: joint.scale = glm::mix(a, b, t); break;
        case Model::Track::Property::Rotation:
            joint.rotation = glm::normalize(glm::slerp(toQuaternion(a), toQuaternion(b), t));
            break;
    }
}

}  // namespace

std::shared_ptr<const Model> Model::load(const std::string& file) {
    // The weak entry does not keep a model alive, and a failed load leaves it empty, so the next
    // call tries again.
    auto& cached = immortal<std::map<std::string, std::weak_ptr<const Model>>>()[file];
    if (auto model = cached.lock()) return model;

    std::optional<Model> read = readModel(files().read(file).value_or(""));
    if (!read) {
        reportMissing("model", file);
        return nullptr;
    }
    auto model = std::make_shared<const Model>(std::move(*read));
    cached = model;
    return model;
}

std::vector<glm::mat4> Model::poseAt(float seconds) const {
    std::vector<Joint> posed = joints;
    for (const Track& track : tracks) applyTrack(track, seconds, posed[track.joint]);

    std::vector<glm::mat4> transforms;
    transforms.reserve(posed.size());
    for (const Joint& joint : posed) {
        const glm::mat4 local =
            glm::scale(glm::translate(joint.matrix, joint.translation) * glm::mat4_cast(joint.rotation), joint.scale);
        // Needs the parent's transform to be finished, hence the rule that parents come earlier.
        transforms.push_back(joint.parent == kNoParent ? local : transforms[joint.parent] * local);
    }
    return transforms;
}

}  // namespace engine
