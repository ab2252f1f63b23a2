// The map's scroll view. Only the location at the centre of the screen and its two neighbours have views.
#include "app/ButtonHandlers.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "map/MapScrollView.h"
#include "map/Timelines.h"

using namespace engine;

namespace {

// Room for the end decoration.
constexpr float kSpaceAboveLastLocation = 510;

// Keyed by map prefix. A prefix that is not listed here makes showFairReward do nothing.
const std::map<std::string, std::string> kFairChests = {
    {"fair1", "res/episodes/fair_01_anim/chest_anim"},
    {"fair2", "res/episodes/fair_02_anim/chest_anim"},
    {"fair3", "res/episodes/fair_03_anim/chest_anim"},
};

// Null both for a location without a view and for a view without a chest, so callers can walk
// through all locations and skip the nulls.
Node* findChest(const Location& location) {
    return location.getView() ? location.getView()->findNode("chest_anim") : nullptr;
}

// An empty reference passes through unchanged, so clearLocation may call this for a decoration
// that was never built or failed to load.
void discard(RefPtr<Node>& node) {
    if (node) node->removeFromParent();
    node.reset();
}

}  // namespace

void GlobalMap::initScrollView(Node* mapHolder) {
    auto* placeholder = mapHolder ? mapHolder->getChildByName<ui::ScrollView>("MapHolder") : nullptr;
    if (!ENGINE_CHECK(placeholder)) return;
    // The placeholder is read before it is removed, because removal may destroy it.
    view.scroll = MapScrollView::createFromScroll(*placeholder);
    placeholder->removeFromParent();
    mapHolder->addChild(view.scroll);

    fitToWidth(*view.scroll);
    // The size is in the scroll view's own units: with a scale of 0.5, a visible height of 1000
    // becomes 2000. The scale must therefore be final before this line.
    view.scroll->setContentSize(visibleSize / view.scroll->getScale());
    view.scroll->onContainerMoved([this] { scrollEvent(); });
}

void GlobalMap::loadLocations() {
    if (!isBuilt()) return;
    view.locations = LocationsController::getInstance()->getLocationsByPrefix(mapPrefix());
    updateInnerContainerSize();
    updateMarkerPos(false);
    // updateMarkerPos returns before its scrollEvent when there is no highest marker or no player
    // marker. The first location is then shown here, so the map does not stay empty.
    if (!view.shownLocation) showLocations(0);
}

void GlobalMap::updateInnerContainerSize() {
    if (view.locations.empty()) return;
    // Takes the last location to be the topmost one. If its upper edge is at 8000, the container
    // becomes 8510 high.
    const float height = view.locations.back()->getBounds().maxY() + kSpaceAboveLastLocation;
    view.scroll->setInnerContainerSize({view.scroll->getInnerContainerSize().width, height});
}

void GlobalMap::scrollEvent() {
    const float centre = view.scroll->getInnerContainer()->convertToNodeSpace(visibleOrigin + visibleSize.center()).y;
    // The upper edge is excluded, so a centre on a shared border picks one location: with bounds 0
    // to 1000 and 1000 to 2000, a centre of 1000 gives index 1.
    const auto found = std::ranges::find_if(view.locations, [centre](const Location* location) {
        return centre >= location->getBounds().minY() && centre < location->getBounds().maxY();
    });
    // In the space above the last location nothing matches, and the views stay as they are.
    if (found != view.locations.end()) showLocations(static_cast<int>(found - view.locations.begin()));
}

void GlobalMap::showLocations(int index) {
    // Scroll events come with each move of the container; this keeps them from doing the work
    // below until the centre enters another location.
    if (view.shownLocation == index) return;
    view.shownLocation = index;
    for (int place = static_cast<int>(view.locations.size()) - 1; place >= 0; --place) {
        if (std::abs(place - index) <= 1) {
            buildLocation(place);
        } else {
            clearLocation(place);
        }
    }
    // After the loop, so that textures taken up by the new views already count as used.
    TextureCache::instance().removeUnused();
    // A chest with a running action is passed over by showFairReward, so whatever playAnimations
    // may have started on one is stopped here.
    onAnimCompleteFairChest();
    LocationsController::getInstance()->updateByPrefix(mapPrefix());
}

void GlobalMap::buildLocation(int place) {
    Location& location = *view.locations[place];
    if (location.getView()) return;
    seekLayoutButtons(location.initViewer());
    view.scroll->addChild(location.getView());
    location.initMarkers([this](int level) { levelTouchEvent(nullptr, level); });
    location.playAnimations();

    const Rect& bounds = location.getBounds();
    // A map with a single location meets both conditions and gets both decorations.
    if (place == 0 && !isMainMap()) view.startDecoration = addDecoration("locationStart", bounds.origin);
    if (place + 1 == std::ssize(view.locations)) {
        view.endDecoration = addDecoration("locationEnd", {bounds.minX(), bounds.maxY()});
    }
}

Node* GlobalMap::addDecoration(const std::string& name, Vec2 position) {
    // The main map uses the bare name; for the prefix "fair1" the path ends in
    // "fair1_locationEnd".
    Node* decoration = loadLayout("res/locations/" + (isMainMap() ? name : mapPrefix() + "_" + name));
    if (!decoration) return nullptr;
    if (Node* text = decoration->findNode("panelEnd/lbl_coming_soon")) ButtonHandlers::localize(*text);
    decoration->setPosition(position);
    view.scroll->addChild(decoration);
    return decoration;
}

void GlobalMap::clearLocation(int place) {
    view.locations[place]->clearViewer();
    if (place == 0) discard(view.startDecoration);
    if (place + 1 == std::ssize(view.locations)) discard(view.endDecoration);
}

void GlobalMap::clearLocations() {
    // The views go while the list is still full, since clearLocation looks up the place in it and
    // compares it with its size.
    for (int place = 0; place < std::ssize(view.locations); ++place) clearLocation(place);
    view.locations.clear();
    // Without this, showLocations would return early if the next map opened at the same index.
    view.shownLocation.reset();
}

void GlobalMap::showFairReward() {
    const auto animation = kFairChests.find(mapPrefix());
    if (animation == kFairChests.end()) return;
    for (const Location* location : view.locations) {
        Node* chest = findChest(*location);
        if (!chest || chest->getNumberOfRunningActions() > 0) continue;
        chest->setVisible(true);
        playTimeline(chest, animation->second, "chest_zoom", [this] { onAnimCompleteFairChest(); });
        return;
    }
}

void GlobalMap::onAnimCompleteFairChest() {
    for (const Location* location : view.locations) {
        if (Node* chest = findChest(*location)) chest->stopAllActions();
    }
}
