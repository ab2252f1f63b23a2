#include "tools/drive/TutorCommands.h"

#include "shooter/scene/ShooterScene.h"
#include "tips/RicochetTips.h"
#include "tips/SwapTips.h"
#include "tutorial/TutorialBase.h"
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

Json tutorState() {
    const TutorialManager* tutorials = TutorialManager::getInstance();
    const TutorialBase* tutor = tutorials->getCurrentTutor();
    Json holes = Json::array();
    for (const TutorialHighlight::Hole& hole : shownHoles()) {
        holes.push(Json::object({{"name", hole.name}, {"x", hole.centre.x}, {"y", hole.centre.y}}));
    }
    return Json::object({{"name", tutor ? Json(tutor->getName()) : Json()},
                         {"state", static_cast<int>(tutorials->getStateMask())},
                         {"showing", tutorials->isTutorShowing()},
                         {"holes", holes},
                         {"hint", shownHint()}});
}

}  // namespace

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
