#include "Window/BoosterList.h"

using namespace engine;

namespace {

/// Less than a scroll view's own tolerance, because a slip here spends a booster.
constexpr float kDragDistance = 6;
/// Where in the view a booster stands to be presented.
constexpr float kPresentX = 340;

}  // namespace

bool BoosterList::wasDragged(const ui::Widget& button) {
    const Touch& touch = button.getTouch();
    return std::abs(touch.location.x - touch.startLocation.x) >= kDragDistance;
}

BoosterList::BoosterList(Node& holder)
    : view(holder.require<ui::ScrollView>("boosters_list_scroll")),
      slider(holder.require<ui::Slider>("scroll_bar/slider")) {
    view->setSwallowTouches(false);
    view->setInertiaScrollEnabled(false);
    view->onContainerMoved([this] { updateSlider(); });
    slider->addEventListener([this](ui::Slider::EventType) { view->jumpToPercentHorizontal(slider->getPercent()); });
}

void BoosterList::rewind() {
    slider->setPercent(0);
    view->jumpToLeft();
}

void BoosterList::scrollTo(const Node& item) { view->setInnerContainerPosition({kPresentX - item.getPositionX(), 0}); }

void BoosterList::updateSlider() {
    const float range = view->getInnerContainerSize().width - view->getContentSize().width;
    if (range > 0) slider->setPercent(std::abs(view->getInnerContainerPosition().x) / range * 100);
}
