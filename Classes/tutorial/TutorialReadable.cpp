// What a tutorial screen must leave readable around what it points at, and the ways its hands travel.
#include <numbers>

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "shooter/field/AimLine.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

// A picture wider or taller than this share of the screen's width is a background or a frame, not something to read.
constexpr float kLargestPicture = 0.35f;
// A line is kept clear of as a chain of boxes this long, so that a card may stand beside a slanting line.
constexpr float kLinePiece = 24;

bool isEmptyBox(const Rect& box) { return box.size.width <= 0 || box.size.height <= 0; }

bool containsBox(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.origin) && outer.contains({inner.maxX(), inner.maxY()});
}

float largestPicture() { return director().getVisibleSize().width * kLargestPicture; }

bool drawsItself(const Node& node) {
    return dynamic_cast<const Label*>(&node) || dynamic_cast<const ui::Text*>(&node) ||
           dynamic_cast<const ui::Button*>(&node) || dynamic_cast<const Sprite*>(&node) ||
           dynamic_cast<const ui::ImageView*>(&node);
}

bool isWords(const Node& node) { return dynamic_cast<const Label*>(&node) || dynamic_cast<const ui::Text*>(&node); }

/// Every text, button and small picture that a node shows: labels and counters wherever they are, buttons and small
/// pictures whole with what they hold; a large picture is a backing, whose contents count one by one.
void collectReadable(const Node& node, const Node* skip, std::vector<TutorialBase::Readable>& out) {
    if (!node.isVisible() || &node == skip || node.getDisplayedOpacity() == 0) return;
    if (dynamic_cast<const ui::Button*>(&node) || isWords(node)) {
        if (const Rect box = drawnBox(node); !isEmptyBox(box))
            out.push_back({node.getName(), box, false, isWords(node)});
        return;
    }
    if (drawsItself(node)) {
        const Rect box = drawnBox(node);
        if (isEmptyBox(box)) return;
        if (std::max(box.size.width, box.size.height) <= largestPicture()) {
            out.push_back({node.getName(), box});
            return;
        }
    }
    for (const Node* child : node.getChildren()) collectReadable(*child, skip, out);
}

/// A line node (its length along its x axis) as a chain of small boxes along it.
void addLine(const Node& line, std::vector<TutorialBase::Readable>& out) {
    const Size size = line.getContentSize();
    if (size.width <= 0) return;
    const Affine toWorld = line.getNodeToWorldTransform();
    const Vec2 from = toWorld.apply(Vec2(0, size.height * 0.5f));
    const Vec2 to = toWorld.apply(Vec2(size.width, size.height * 0.5f));
    const float thickness = std::max(drawnBox(line).size.width, drawnBox(line).size.height) > 0
                                ? std::max(8.0f, size.height * std::abs(line.getScaleY()))
                                : 0;
    if (thickness <= 0) return;
    const int pieces = std::max(1, static_cast<int>(from.distance(to) / kLinePiece));
    for (int i = 0; i < pieces; ++i) {
        const Vec2 a = from + (to - from) * (static_cast<float>(i) / pieces);
        const Vec2 b = from + (to - from) * (static_cast<float>(i + 1) / pieces);
        const float left = std::min(a.x, b.x) - thickness * 0.5f;
        const float bottom = std::min(a.y, b.y) - thickness * 0.5f;
        // A hand points along the line it ends.
        out.push_back(
            {line.getName(), {left, bottom, std::abs(a.x - b.x) + thickness, std::abs(a.y - b.y) + thickness}, true});
    }
}

/// The level beyond its bars: the cannon, the aim's dots and the row that a goal of the top asks for.
void collectLevel(const ShooterScene& scene, std::vector<TutorialBase::Readable>& out) {
    if (const Node* gun = scene.getSceneElement("gun_holder"); gun && gun->isVisibleInTree())
        out.push_back({"gun_holder", drawnBox(*gun), true});  // a hand may show how to turn it
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!game) return;
    for (const Node* child : game->getChildren()) {
        const auto* aim = dynamic_cast<const AimLine*>(child);
        if (!aim || !aim->isVisible()) continue;
        for (const Node* dot : aim->getChildren()) {
            if (dot->isVisible() && dot->getDisplayedOpacity() > 0) out.push_back({"aim_dot", drawnBox(*dot), true});
        }
    }
    if (game->getLevelData().mode != LevelMode::Classic) return;
    const Rect screen(director().getVisibleOrigin(), director().getVisibleSize());
    for (const BallItem* ball : game->getBalls()) {
        if (ball->getGridPos().row != 0 || !ball->isVisibleInTree()) continue;
        const Rect box = drawnBox(*ball);
        if (screen.intersects(box)) out.push_back({"goal_row", box, true});
    }
}

}  // namespace

namespace {

/// The popup in front, or null.
const Window* frontPopup() {
    const Window* top = nullptr;
    for (const RefPtr<Window>& window : WindowController::getWindows()) {
        if (window && window->isVisibleInTree()) top = window.get();
    }
    return top;
}

/// What a popup's panel draws, without a pointer at one of its buttons that stands on it: the pointer's darkness
/// covers the whole screen, and would make all of it the popup's.
Rect panelBox(const Node& panel) {
    const TutorialController* pointers = TutorialController::getInstance();
    const Node* pointer = pointers ? pointers->getLayer() : nullptr;
    if (!pointer || pointer->getParent() != &panel) return drawnBox(panel);
    Rect box;
    for (const Node* child : panel.getChildren()) {
        if (child != pointer) box = unite(box, drawnBox(*child));
    }
    return box;
}

}  // namespace

Rect TutorialBase::cardRoom() {
    const Rect screen(director().getVisibleOrigin(), director().getVisibleSize());
    const Window* popup = frontPopup();
    const Node* panel = popup ? popup->getPanel() : nullptr;
    if (!panel) return screen;
    Rect room = panelBox(*panel);
    const BaseGameScene* scene = GameController::getCurrentLayer();
    if (scene && scene->topBar && scene->topBar->isVisibleInTree()) room = unite(room, drawnBox(*scene->topBar));
    const float left = std::max(room.minX(), screen.minX());
    const float bottom = std::max(room.minY(), screen.minY());
    const float right = std::min(room.maxX(), screen.maxX());
    const float top = std::min(room.maxY(), screen.maxY());
    return right > left && top > bottom ? Rect(left, bottom, right - left, top - bottom) : screen;
}

std::vector<TutorialBase::Readable> TutorialBase::readableOnScreen(const Node* skip) {
    std::vector<Readable> out;
    // What stands under the screen: the popup on top where one stands, else the scene's bars.
    const Window* top = frontPopup();
    const BaseGameScene* scene = GameController::getCurrentLayer();
    if (top) {
        collectReadable(*top, skip, out);
        // The top bar stands over the popups' darkening.
        if (scene && scene->topBar && scene->topBar->isVisibleInTree()) collectReadable(*scene->topBar, skip, out);
    } else if (scene) {
        if (dynamic_cast<const ShooterScene*>(scene)) {
            // A level's lesson stands near the cannon: its barrels' scores, its shots' counter and its queue count too.
            out = readableInLevel(skip);
            const std::vector<Readable> cannon = readableAtCannon();
            out.insert(out.end(), cannon.begin(), cannon.end());
            return out;
        }
        if (scene->topBar && scene->topBar->getParent()) collectReadable(*scene->topBar->getParent(), skip, out);
    }
    return out;
}

std::vector<TutorialBase::Readable> TutorialBase::readableInLevel(const Node* skip) {
    std::vector<Readable> out;
    const auto* level = dynamic_cast<const ShooterScene*>(GameController::getCurrentLayer());
    if (!level) return out;
    if (const Node* hud = level->root ? level->root->findNode("hud_holder") : nullptr) collectReadable(*hud, skip, out);
    collectLevel(*level, out);
    return out;
}

std::vector<TutorialBase::Readable> TutorialBase::readableAtCannon() {
    std::vector<Readable> out;
    const auto* scene = dynamic_cast<const ShooterScene*>(GameController::getCurrentLayer());
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!scene || !game) return out;
    for (const char* name : {"scoreMarkers", "emitter", "swap"}) {
        if (const Node* node = scene->getSceneElement(name)) collectReadable(*node, nullptr, out);
    }
    // The bubble in the cannon belongs to the cannon; those after it wait to be swapped in.
    for (int place = 1; place < CannonPlaces::kMaxCount; ++place) {
        if (const BallItem* ball = game->getCannonBall(place); ball && ball->isVisibleInTree())
            out.push_back({"next_bubble", drawnBox(*ball)});
    }
    return out;
}

std::vector<TutorialBase::Readable> TutorialBase::readable() const {
    std::vector<Readable> out;
    for (const Node* node : keptClear()) {
        if (node && node->isVisibleInTree()) out.push_back({node->getName(), drawnBox(*node), false, isWords(*node)});
    }
    // The screen's own lines and the places they join, which its words explain and its hand points at.
    if (layout) {
        for (const Node* child : layout->getChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName().find("line") != std::string::npos) addLine(*child, out);
            if (child->getName().find("target_place") != std::string::npos)
                out.push_back({child->getName(), drawnBox(*child), true});
        }
    }
    const std::vector<Readable> beneath = readableOnScreen(this);
    out.insert(out.end(), beneath.begin(), beneath.end());
    // What a hole shows is what the screen points at: the card keeps clear of the hole itself, a hand points into it,
    // at a button or picture but not over the words beside them. What reaches out of its hole, as the cannon's barrel
    // out of the hole around the cannon, the card keeps clear of whole.
    const std::vector<TutorialHighlight::Hole> holes =
        highlight ? highlight->getHoles() : std::vector<TutorialHighlight::Hole>();
    std::erase_if(out, [](const Readable& item) { return isEmptyBox(item.box); });
    for (Readable& item : out) {
        if (item.words) continue;
        for (const TutorialHighlight::Hole& hole : holes) {
            if (hole.box.contains(item.box.center())) item.cardOnly = true;
        }
    }
    std::erase_if(out, [&holes](const Readable& item) {
        return !item.words && std::ranges::any_of(holes, [&item](const TutorialHighlight::Hole& hole) {
            return containsBox(hole.box, item.box);
        });
    });
    return out;
}

std::vector<Rect> TutorialBase::handFrames(Node& hand) const {
    std::vector<Rect> frames{handBox(hand)};
    if (Timeline* timeline = handTimeline(&hand))
        timeline->forEachFrame([&frames, &hand] { frames.push_back(handBox(hand)); });
    return frames;
}

std::vector<std::vector<Rect>> TutorialBase::handPaths() const {
    std::vector<std::vector<Rect>> paths;
    for (Node* hand : hands()) {
        if (hand && hand->isVisibleInTree()) paths.push_back(handFrames(*hand));
    }
    return paths;
}
