/*
 * Turns draws from the shared chance into taps and drags that the driver carries out. The lookups
 * read the running scene and the popup list first, and the touches then go to bare points rather
 * than through the driver's checked node taps. Aims are angles in degrees, which thumbFor makes
 * into points on the screen.
 */
#include "tools/drive/Hand.h"

#include "Window/WindowController.h"
#include "shooter/field/ShooterGame.h"
#include "tools/drive/LevelCommands.h"
#include "tools/drive/bot/Bot.h"
#include "tutorial/ShotTutors.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr float kLongestHold = 0.5f;
constexpr int kPercentHeld = 15;

Vec2 centerOf(const Node& node) { return node.convertToWorldSpace(node.getContentSize().center()); }

}  // namespace

bool Hand::sees(const std::string& path) {
    const Node* node = Driver::findNode(path);
    return node && node->isVisibleInTree();
}

Node* Hand::frontPopup() {
    Node* front = nullptr;
    for (Window* popup : WindowController::getWindows()) {
        // With equal z-order the later one in the list wins, hence >= and not >.
        if (popup->isShown() && (!front || popup->getLocalZOrder() >= front->getLocalZOrder())) front = popup;
    }
    return front;
}

std::vector<Node*> Hand::widgetsIn(Node& root) {
    std::vector<Node*> found;
    const Rect screen({}, director().getVisibleSize());
    root.walk([&](Node& node) {
        const auto* widget = dynamic_cast<ui::Widget*>(&node);
        // A widget partly on the screen counts only if its centre is on it, because the centre is
        // where the tap lands.
        if (widget && widget->isTouchEnabled() && node.isVisibleInTree() && screen.contains(centerOf(node))) {
            found.push_back(&node);
        }
    });
    return found;
}

void Hand::tap(const Node& node) {
    const Vec2 point = centerOf(node);
    // A drag from a point to itself is a press held still, here for up to half a second.
    chance.percent(kPercentHeld) ? driver.drag(point, point, chance.real(0, kLongestHold)) : driver.tap(point);
}

bool Hand::tap(const std::string& path) {
    if (!sees(path)) return false;
    tap(Driver::requireNode(path));
    return true;
}

void Hand::tapAWidget(Node& root, const Likes& likes) {
    std::vector<std::pair<double, const Node*>> choices;
    for (const Node* widget : widgetsIn(root)) {
        const auto liking = likes.find(widget->getName());
        // With likes of {"a": 3} and widgets a, b and c, the weights are 3, 1 and 1.
        choices.emplace_back(liking != likes.end() ? liking->second : 1, widget);
    }
    choices.empty() ? tapAnywhere() : tap(*chance.weighted(choices));
}

void Hand::dragAnywhere() {
    const Vec2 from = chance.pointOnScreen();
    const Vec2 to = chance.pointOnScreen();
    driver.drag(from, to, chance.real(0, kLongestHold));
}

void Hand::swap(const ShooterGame& game) { driver.tap(game.getCannonPlace(1)->getWorldPosition()); }

void Hand::shootAnywhere(const ShooterGame& game) {
    const Vec2 from = thumbFor(game, chance.real(0, 180));
    if (!chance.percent(kPercentHeld)) return driver.tap(from);
    const Vec2 to = thumbFor(game, chance.real(0, 180));
    driver.drag(from, to, chance.real(0, kLongestHold));
}

void Hand::shootWell(const ShooterGame& game) {
    // Shown the line to take, a keen player takes it.
    if (const auto* aiming = dynamic_cast<const AimingTutor*>(TutorialManager::getInstance()->getCurrentTutor())) {
        return driver.tap(thumbFor(game, aiming->getAimAngle()));
    }
    // With two places but one shot left, the bot may plan for one place only.
    std::minstd_rand botsChance = chance.fork();
    const bot::Plan plan = bot::choose(game, std::min(game.getPlaceCount(), game.getShotsLeft()), botsChance);
    // A swap uses up this call without a shot, and the next call plans afresh. Otherwise the
    // planned angle is fired with whatever is in the cannon.
    plan.place > 0 && chance.percent(80) ? swap(game) : driver.tap(thumbFor(game, plan.degrees));
}
