#include "Window/BoosterList.h"

using namespace engine;

namespace {

constexpr float kDragDistance = 6;
/// Where in the view a booster stands to be presented.
constexpr float kPresentX = 340;

}  // namespace

BoosterList::BoosterList(Node& holder, bool& dragged)
    : view(holder.require<ui::ScrollView>("boosters_list_scroll")),
      slider(holder.require<ui::Slider>("scroll_bar/slider")),
      dragged(dragged) {
    view->setSwallowTouches(false);
    view->setInertiaScrollEnabled(false);
    view->onContainerMoved([this] { onMoved(); });
    view->onAnyTouch([this](ui::TouchEventType type) { onTouch(type); });
    slider->addEventListener([this](ui::Slider::EventType type) {
        type == ui::Slider::EventType::Released ? endTouch() : view->jumpToPercentHorizontal(slider->getPercent());
    });
}

void BoosterList::rewind() {
    endTouch();
    slider->setPercent(0);
    view->jumpToLeft();
}

void BoosterList::scrollTo(const Node& item) {
    endTouch();
    view->setInnerContainerPosition({kPresentX - item.getPositionX(), 0});
}

void BoosterList::onMoved() {
    const float x = view->getInnerContainerPosition().x;
    distance += std::abs(x - std::exchange(lastX, x));
    if (touching && distance >= kDragDistance) dragged = true;

    const float range = view->getInnerContainerSize().width - view->getContentSize().width;
    if (range > 0) slider->setPercent(std::abs(x) / range * 100);
}

void BoosterList::onTouch(ui::TouchEventType type) {
    if (type == ui::TouchEventType::MOVED) return;
    endTouch();
    touching = type == ui::TouchEventType::BEGAN;
}

void BoosterList::endTouch() {
    dragged = false;
    touching = false;
    distance = 0;
}
