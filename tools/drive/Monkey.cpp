#include "tools/drive/Monkey.h"

using namespace engine;

namespace {

constexpr float kLongestPause = 0.6f;
constexpr float kLongestAbsence = 3 * 3600;

std::vector<Node*> touchableWidgets() {
    std::vector<Node*> found;
    const Rect screen({}, director().getVisibleSize());
    if (Scene* scene = director().getRunningScene()) {
        scene->walk([&](Node& node) {
            const auto* widget = dynamic_cast<ui::Widget*>(&node);
            if (widget && widget->isTouchEnabled() && node.isVisibleInTree() &&
                screen.contains(node.getWorldPosition())) {
                found.push_back(&node);
            }
        });
    }
    return found;
}

}  // namespace

Monkey::Monkey(Driver& driver)
    : driver(driver),
      chance(driver.getOptions().seed + static_cast<uint32_t>(director().getTotalFrames())),
      changedAt(director().getTotalFrames()) {}

Json Monkey::play(int inputs) {
    const bool wasOnline = Environment::get().isOnline();
    for (int i = 0; i < inputs; ++i) {
        act();
        noteProgress();
        driver.wait(between(0, kLongestPause));
        noteProgress();
    }
    Environment::get().setOnline(wasOnline);
    Json names = Json::array();
    for (const std::string& name : seen) names.push(name);
    return Json::object({{"seen", names}});
}

void Monkey::act() {
    enum Input { Widget, Tap, Drag, Back, Away, Network };
    switch (std::discrete_distribution({35.0, 45.0, 15.0, 3.0, 1.0, 1.0})(chance)) {
        case Widget: return tapAWidget();
        case Tap: return driver.tap(anywhere());
        case Drag: {
            const Vec2 from = anywhere();
            const Vec2 to = anywhere();
            return driver.drag(from, to, between(0, kLongestPause));
        }
        case Back: return driver.back();
        case Away: return driver.away(kLongestAbsence * std::pow(between(0, 1), 4));
        case Network: return Environment::get().setOnline(!Environment::get().isOnline());
    }
}

void Monkey::tapAWidget() {
    const auto widgets = touchableWidgets();
    if (widgets.empty()) return driver.tap(anywhere());
    // The last in drawing order are the ones in front, which a touch can actually reach.
    const float depth = std::pow(between(0, 1), 2.0f) * static_cast<float>(widgets.size() - 1);
    const Node* widget = widgets[widgets.size() - 1 - static_cast<size_t>(std::lround(depth))];
    driver.tap(widget->convertToWorldSpace(widget->getContentSize().center()));
}

Vec2 Monkey::anywhere() {
    const Size screen = director().getVisibleSize();
    const float x = between(0, screen.width);
    return {x, between(0, screen.height)};
}

void Monkey::noteProgress() {
    const Json state = Driver::state();
    seen.insert(state["scene"].asString());
    for (const Json& id : state["popups"].elements()) seen.insert(id.asString());

    const std::string now = state["scene"].dump() + state["popups"].dump() + state["level"]["shotsLeft"].dump() +
                            state["level"]["score"].dump();
    const uint64_t frame = director().getTotalFrames();
    if (std::exchange(situation, now) != now) changedAt = frame;
    if (static_cast<float>(frame - changedAt) * Director::kStep > Driver::kPatience)
        throw DriveError("stuck at " + now);
}
