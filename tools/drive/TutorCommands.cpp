#include "tools/drive/TutorCommands.h"

#include "shooter/scene/ShooterScene.h"
#include "tips/RicochetTips.h"
#include "tips/SwapTips.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

// Rounding, and a hole that stands over a whole cell but not its very centre, still count as on target.
constexpr float kHoleTolerance = 4;

std::vector<TutorialHighlight::Hole> shownHoles() {
    const TutorialBase* tutor = TutorialManager::getInstance()->getCurrentTutor();
    const TutorialHighlight* highlight = tutor ? tutor->getHighlight() : nullptr;
    return highlight ? highlight->getHoles() : std::vector<TutorialHighlight::Hole>();
}

/// The shooter's hint over the level: "ricochet", "swap" or null.
Json shownHint() {
    const ShooterScene* scene = ShooterScene::getSceneInstance();
    if (!scene) return Json();
    for (const Node* child : scene->getChildren()) {
        if (dynamic_cast<const RicochetTips*>(child)) return Json("ricochet");
        if (dynamic_cast<const SwapTips*>(child)) return Json("swap");
    }
    return Json();
}

const TutorialBase* shownTutor() { return TutorialManager::getInstance()->getCurrentTutor(); }

/// Where the hands on show go: each hand's box at every frame of its animation.
std::vector<Rect> handBoxes(const TutorialBase& tutor) {
    std::vector<Rect> boxes;
    for (const std::vector<Rect>& path : tutor.handPaths()) boxes.insert(boxes.end(), path.begin(), path.end());
    return boxes;
}

/// All that the card must leave readable, with their names; the hands may point among what is only the card's.
std::vector<std::pair<std::string, Rect>> keptClearBoxes(const TutorialBase& tutor, bool forHands = false) {
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const TutorialBase::Readable& item : tutor.readable()) {
        if (!forHands || !item.cardOnly) boxes.emplace_back(item.name, item.box);
    }
    return boxes;
}

Json tutorState() {
    const TutorialManager* tutorials = TutorialManager::getInstance();
    const TutorialBase* tutor = tutorials->getCurrentTutor();
    Json holes = Json::array();
    for (const TutorialHighlight::Hole& hole : shownHoles()) {
        holes.push(Json::object(
            {{"name", hole.name}, {"x", hole.centre.x}, {"y", hole.centre.y}, {"box", boxJson(hole.box)}}));
    }
    Json hands = Json::array();
    Json kept = Json::array();
    if (tutor) {
        for (const std::vector<Rect>& path : tutor->handPaths()) hands.push(boxJson(path.front()));
        for (const auto& [name, box] : keptClearBoxes(*tutor))
            kept.push(Json::object({{"name", name}, {"box", boxJson(box)}}));
    }
    const Node* card = tutor ? tutor->getCard() : nullptr;
    return Json::object({{"name", tutor ? Json(tutor->getName()) : Json()},
                         {"state", static_cast<int>(tutorials->getStateMask())},
                         {"showing", tutorials->isTutorShowing()},
                         {"holes", holes},
                         {"hint", shownHint()},
                         {"pointer", TutorialController::getInstance()->isActive()},
                         {"card", card ? boxJson(drawnBox(*card)) : Json()},
                         {"hands", hands},
                         {"kept", kept}});
}

std::string describeBox(const Rect& box) {
    return engine::format("%.0f..%.0f x %.0f..%.0f", box.minX(), box.maxX(), box.minY(), box.maxY());
}

/// Whether two boxes share more than a sliver; edges that touch, or rounding, do not count.
bool overlaps(const Rect& a, const Rect& b) {
    constexpr float kSliver = 1;
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > kSliver &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > kSliver;
}

}  // namespace

Json boxJson(const Rect& box) {
    return Json::object({{"left", box.minX()}, {"bottom", box.minY()}, {"right", box.maxX()}, {"top", box.maxY()}});
}

void addTutorCommands(Commands& commands) {
    commands.addQuery("tutor", [](const Arguments&) { return tutorState(); });
}

void expectHole(const Arguments& arguments) {
    const std::string& name = arguments.word(1);
    if (arguments.word(2) != "at") throw DriveError("expected: expect hole NAME at NODE [TOLERANCE]");
    const Node& target = Driver::requireNode(arguments.word(3));
    const float tolerance = arguments.size() > 4 ? static_cast<float>(arguments.number(4)) : kHoleTolerance;
    const Vec2 centre = target.convertToWorldSpace(target.getContentSize().center());
    std::string seen;
    for (const TutorialHighlight::Hole& hole : shownHoles()) {
        if (hole.name != name) continue;
        if (hole.centre.distance(centre) <= tolerance) return;
        seen = engine::format("%.1f %.1f", hole.centre.x, hole.centre.y);
    }
    if (seen.empty()) throw DriveError("no hole " + name + " is shown");
    throw DriveError(engine::format("hole %s is at %s, %s is at %.1f %.1f", name.c_str(), seen.c_str(),
                                    arguments.word(3).c_str(), centre.x, centre.y));
}

namespace {

/// What `expect card clear` weighs: the card (or null), the hands' boxes, the holes, and what must stay readable.
struct Card {
    const Node* card = nullptr;
    std::vector<Rect> hands;
    std::vector<std::pair<std::string, Rect>> holes;
    std::vector<std::pair<std::string, Rect>> kept;  ///< by the card
    std::vector<std::pair<std::string, Rect>> keptByHands;
};

Card shownCard(const TutorialBase& tutor) {
    Card shown{tutor.getCard(), handBoxes(tutor), {}, keptClearBoxes(tutor), keptClearBoxes(tutor, true)};
    for (const TutorialHighlight::Hole& hole : shownHoles()) shown.holes.emplace_back(hole.name, hole.box);
    return shown;
}

/// A pointer at a button: its hand and the words around the button, which it leaves readable; it may brush the
/// buttons and pictures beside its button, where they leave it no room.
Card shownPointer(const TutorialController& pointer) {
    Card shown;
    shown.hands = pointer.pointerHandPath();
    for (const TutorialBase::Readable& item : pointer.pointerReadable()) {
        if (item.words) shown.keptByHands.emplace_back(item.name, item.box);
    }
    return shown;
}

/// A scripted step of a level, or a pointer at a button: its words, its hand and what the scene shows around them.
Card shownStep() {
    const TutorialController* steps = TutorialController::getInstance();
    const Node* layer = steps->getLayer();
    if (!steps->isActive() || !layer || !layer->isVisibleInTree()) throw DriveError("no tutorial screen is shown");
    if (const Node* focus = layer->getChildByName(TutorialController::FOCUS_PANEL); focus && focus->isVisible())
        return shownPointer(*steps);
    const Node* panel = layer->getChildByName(engine::format("step_%i", steps->getStep().id));
    if (!panel || !panel->isVisible()) throw DriveError("no tutorial screen is shown");
    Card shown;
    if (const Node* words = panel->getChildByName("text"); words && words->isVisible()) shown.card = words;
    Node* cursor = panel->getChildByName("anim_new");
    if (const Node* hand = cursor ? cursor->findNode("hand") : nullptr; hand && hand->isVisibleInTree()) {
        shown.hands.push_back(drawnBox(*hand));
        if (Timeline* timeline = steps->getHandTimeline(cursor))
            timeline->forEachFrame([&shown, hand] { shown.hands.push_back(drawnBox(*hand)); });
    }
    for (const TutorialBase::Readable& item : TutorialBase::readableOnScreen(layer)) {
        shown.kept.emplace_back(item.name, item.box);
        if (!item.cardOnly) shown.keptByHands.emplace_back(item.name, item.box);
    }
    return shown;
}

}  // namespace

void expectCardClear(const Arguments& arguments) {
    if (arguments.word(1) != "clear") throw DriveError("expected: expect card clear");
    const TutorialBase* tutor = shownTutor();
    const Card shown = tutor ? shownCard(*tutor) : shownStep();
    const Rect screen(director().getVisibleOrigin(), director().getVisibleSize());
    const auto onScreen = [&screen](const Rect& box) {
        return box.minX() >= screen.minX() - 0.5f && box.maxX() <= screen.maxX() + 0.5f &&
               box.minY() >= screen.minY() - 0.5f && box.maxY() <= screen.maxY() + 0.5f;
    };
    const auto expectHandsClear = [&onScreen](const Card& card) {
        for (const Rect& hand : card.hands) {
            if (!onScreen(hand)) throw DriveError("a hand leaves the screen: " + describeBox(hand));
            for (const auto& [name, box] : card.keptByHands) {
                if (overlaps(hand, box))
                    throw DriveError("a hand covers " + name + " at " + describeBox(box) + ": " + describeBox(hand));
            }
        }
    };
    expectHandsClear(shown);
    // A pointer at a button may stand beside a lesson, as on the start popup.
    if (tutor) expectHandsClear(shownPointer(*TutorialController::getInstance()));
    if (!shown.card) return;
    const Rect card = drawnBox(*shown.card);
    const std::string where = "the card at " + describeBox(card);
    if (!onScreen(card)) throw DriveError(where + " leaves the screen");
    const Rect room = TutorialBase::cardRoom();
    if (!room.contains(card.center())) throw DriveError(where + " lies off the popup at " + describeBox(room));
    for (const auto& [name, box] : shown.holes) {
        if (overlaps(card, box)) throw DriveError(where + " covers hole " + name);
    }
    for (const auto& [name, box] : shown.kept) {
        if (overlaps(card, box)) throw DriveError(where + " covers " + name + " at " + describeBox(box));
    }
    for (const Rect& hand : shown.hands) {
        if (overlaps(card, hand)) throw DriveError(where + " covers a hand at " + describeBox(hand));
    }
}
