/*
 * Turns nodes into buttons and labels by their names. `wire` cuts the key out of a node's name and
 * hands it to `click` on each tap; `call` looks a key up among the handlers stored by `set` and
 * runs what it finds.
 */
#include "app/ButtonHandlers.h"

#include "data/LocalizationData.h"

using namespace engine;

namespace {

constexpr std::string_view kButtonMark = "Button_";
constexpr std::string_view kLabelMark = "lbl_";

constexpr float kHopPause = 1;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopHeight = 10;
constexpr int kHops = 3;

bool nameContains(const Node& node, std::string_view mark) { return node.getName().find(mark) != std::string::npos; }

/// Makes a plain node tappable, once.
ui::Widget* touchAreaOf(Node& node) {
    // The area bears its node's name, so a second call finds it and adds neither another area nor
    // another hop.
    if (auto* existing = node.getChildByName<ui::Widget>(node.getName())) return existing;

    const Node* back = node.getChildByName("back");
    ui::Widget* area = ui::Widget::create();
    area->setName(node.getName());
    // A node without a size of its own borrows that of its "back" child.
    area->setContentSize(node.getContentSize() == Size() && back ? back->getContentSize() : node.getContentSize());
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(node.getAnchorPointInPoints());
    area->setTouchEnabled(true);
    node.addChild(area);
    // One round takes 1.5 seconds, a pause of 1 and three hops in 0.5, and ends where it began.
    node.runAction(act::forever(act::sequence(act::delay(kHopPause), act::jumpBy(kHopSeconds, {}, kHopHeight, kHops))));
    return area;
}

}  // namespace

bool ButtonHandlers::isButtonNode(const Node& node) { return nameContains(node, kButtonMark); }

void ButtonHandlers::wire(Node& node, bool pressedAction, const Click& click) {
    auto* widget = dynamic_cast<ui::Widget*>(&node);
    if (!widget) widget = touchAreaOf(node);
    if (auto* button = dynamic_cast<ui::Button*>(widget); button && pressedAction)
        button->setPressedActionEnabled(true);
    // The name has to start with the mark, since its first seven characters are dropped:
    // "Button_play" gives "play". The key is fixed here, so renaming the node later changes
    // nothing.
    widget->addClickEventListener(
        [widget, click, key = node.getName().substr(kButtonMark.size())](Ref*) { click(widget, key); });
}

// The text on screen is itself the key and gets overwritten, so a second run would look up the
// translated text.
void ButtonHandlers::localize(Node& node) {
    if (auto* button = dynamic_cast<ui::Button*>(&node); button && isButtonNode(node)) {
        button->setTitleText(LocalizationData::getLocStr(button->getTitleText()));
    } else if (auto* text = dynamic_cast<ui::Text*>(&node); text && nameContains(node, kLabelMark)) {
        text->setString(LocalizationData::getLocStrMultiline(text->getString()));
    }
}

void ButtonHandlers::set(const std::string& key, std::function<void()> handler) {
    // Wrapped to ignore the sender, so that the map holds a single kind of handler.
    handlers[key] = [handler = std::move(handler)](Node*) { handler(); };
}

bool ButtonHandlers::call(const std::string& key, Node* sender) const {
    const auto found = handlers.find(key);
    if (found == handlers.end()) return false;
    Handler(found->second)(sender);  // a copy, because a handler may replace itself
    return true;
}
