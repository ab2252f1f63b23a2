#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "map/LevelMarker.h"

/// One stretch of a map: a picture layout and the level markers on it. The data stays, the views come and go as the
/// player scrolls.
class Location final : public engine::Ref {
public:
    using Markers = std::vector<engine::RefPtr<LevelMarker>>;

    /// Reads the location's file; false when that is missing or does not describe a location.
    bool init(const std::string& path);
    bool load(const engine::Json& json);

    int getId() const { return id; }
    const std::string& getPrefix() const { return prefix; }
    /// Formed from the id and the prefix, such as "fair1_location0003".
    const std::string& getName() const { return name; }
    const Markers& getMarkers() const { return markers; }
    /// As the file gives them; the layout of the map does not use them.
    engine::Vec2 getFilePosition() const { return filePosition; }
    const std::string& getMapBackground() const { return mapBackground; }
    const std::string& getLevelBackground() const { return levelBackground; }
    /// What it covers of the map.
    const engine::Rect& getBounds() const { return bounds; }
    void setPosition(engine::Vec2 position);

    /// Null while not built.
    engine::Node* getView() const { return view; }
    /// Builds the view, once; the caller gives it a parent.
    engine::Node* initViewer();
    /// Puts the markers' views beside the location's, once.
    void initMarkers(const std::function<void(int level)>& onTap);
    void playAnimations();
    void stopAnimations() { animationsPlaying = false; }
    void clearViewer();

private:
    void loadMarker(const engine::Json& json);

    int id = -1;
    std::string prefix;
    std::string name;
    std::string layoutPath;
    std::string mapBackground;
    std::string levelBackground;
    engine::Vec2 filePosition;
    engine::Rect bounds;
    Markers markers;
    engine::RefPtr<engine::Node> view;
    bool markersBuilt = false;
    bool animationsPlaying = false;
};
