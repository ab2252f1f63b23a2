/*
 * Replaces a plain scroll view with one that can centre on a height, taking over its geometry and
 * children.
 */
#include "map/MapScrollView.h"

using namespace engine;

MapScrollView* MapScrollView::createFromScroll(ui::ScrollView& original) {
    auto* view = make<MapScrollView>();
    view->setName(original.getName());
    view->setDirection(original.getDirection());
    view->setAnchorPoint(original.getAnchorPoint());
    view->setPosition(original.getPosition());
    view->setContentSize(original.getContentSize());
    view->setInnerContainerSize(original.getInnerContainerSize());
    view->setTouchEnabled(true);
    // Walks a copy of the list, so that moving children cannot disturb the loop.
    for (Node* child : Children(original.getChildren())) view->addChild(child);
    return view;
}

void MapScrollView::scrollToTargetY(float y) {
    // In a window 1000 high, a target at 1800 puts the container at -1300, which shows it halfway
    // up.
    setInnerContainerPosition({getInnerContainerPosition().x, getContentSize().height / 2 - y});
}
