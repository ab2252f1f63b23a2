/*
 * Reads a location from its JSON file and builds or drops its views on demand. load fills the data
 * and creates the markers, which stay; initViewer makes the picture, the caller gives it a parent,
 * and only then can initMarkers add the marker views to that same parent. clearViewer undoes all
 * of this, so that the cycle can start again.
 */
#include "map/Location.h"

#include <ranges>

#include "data/GameData.h"
#include "map/LocationGameData.h"
#include "map/Timelines.h"

using namespace engine;

namespace {

// A location's file gives half the size that it covers on the map.
constexpr float kMapUnitsPerFileUnit = 2;
constexpr int kMarkerZ = 1;

// A word that is not listed here, or a missing one, makes the marker a blocker.
GameMode parseGameMode(const std::string& word) {
    if (word == "classic") return GameMode::Classic;
    if (word == "resque") return GameMode::Resque;
    if (word == "boss") return GameMode::Boss;
    if (word == "devi") return GameMode::Devi;
    return GameMode::Blocker;
}

}  // namespace

// A file that cannot be read becomes a null value, which load turns down for want of an id.
bool Location::init(const std::string& path) { return load(Json::load(path).value_or(nullptr)); }

bool Location::load(const Json& json) {
    id = json["id"].asInt(-1);
    bounds.size = Size(json["width"].asFloat(), json["height"].asFloat()) * kMapUnitsPerFileUnit;
    // The height has to be positive because the map is stacked from the heights of its locations.
    if (id < 1 || bounds.size.height <= 0) return false;

    prefix = json["prefix"].asString();
    // The temporary string lives until the whole statement ends, so its c_str() is still valid
    // inside format. playAnimations looks the configuration up by this name.
    name = format("%slocation%04i", prefix.empty() ? "" : (prefix + "_").c_str(), id);
    layoutPath = "res/locations/" + json["path_node"].asString();
    mapBackground = json["path_map_back"].asString();
    levelBackground = json["path_shooter_back"].asString();
    filePosition = {json["x"].asFloat(), json["y"].asFloat()};
    for (const Json& marker : json["markers"].elements()) loadMarker(marker);
    // Read now, so that scrolling never has to wait for the file.
    loadLayout(layoutPath);
    return true;
}

void Location::loadMarker(const Json& json) {
    auto* marker =
        LevelMarker::create(json["id"].asInt(), json["label_id"].asInt(), parseGameMode(json["mode"].asString()),
                            {json["x"].asFloat(), json["y"].asFloat()}, json["prefix"].asString());
    // These fields are not part of create. The hard flag has to be set before the marker builds
    // its view, which reads it once.
    marker->locationId = id;
    marker->comics = json["comics"].asInt(LevelMarker::NO_COMICS);
    marker->hard = json["hard_mode"].asBool();
    markers.emplace_back(marker);
}

void Location::setPosition(Vec2 position) {
    bounds.origin = position;
    if (view) view->setPosition(position);
    for (LevelMarker* marker : markers) marker->setPosition(position);
}

Node* Location::initViewer() {
    if (view) return view;
    // Without its picture a location can still be played.
    view = loadLayoutOrEmpty(layoutPath);
    view->setPosition(bounds.origin);
    return view;
}

void Location::initMarkers(const std::function<void(int level)>& onTap) {
    // Without a parent nothing is marked as built, so a later call can still succeed.
    if (markersBuilt || !view || !view->getParent()) return;
    // From the last to the first, so that a marker's stars draw over the plank of the next one up the map.
    for (LevelMarker* marker : std::ranges::reverse_view(markers)) {
        view->getParent()->addChild(marker->initViewer(), kMarkerZ);
        marker->registerOnClickHandler([onTap, level = marker->getLevel()] { onTap(level); });
    }
    markersBuilt = true;
}

void Location::playAnimations() {
    // The exchange raises the flag and tells whether it was up already, so a repeated call does
    // not start the timelines twice.
    if (std::exchange(animationsPlaying, true) || !view) return;
    const LocationGameData* entry = GameData::getInstance()->getLocation(name);
    if (!entry) return;
    for (const LocationAnimGameData& anim : entry->anims) {
        loopTimeline(view->getChildByName(anim.name), anim.path, anim.anim_name);
    }
}

void Location::clearViewer() {
    // Marker views are siblings of the location's view, not its children, so removing that view
    // would leave them on the map.
    for (LevelMarker* marker : markers) marker->clearNode();
    markersBuilt = false;
    stopAnimations();
    if (view) view->removeFromParent();
    view.reset();
}
