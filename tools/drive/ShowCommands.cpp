/*
 * Registers driver commands that list what can be shown, open popups, play comics and scroll the
 * map, and builds the made-up data that popups need. The `popup` command passes through
 * `openPopup` to `sampleUserData`, which picks a real map marker, a real level or a sample by the
 * popup's id. Sample fairs and combos are built once per name and kept in static maps, so repeated
 * commands share the same objects. Commands that need a running game scene fail with a DriveError
 * when there is none.
 */
#include "tools/drive/ShowCommands.h"

#include "Window/LessonWindows.h"
#include "Window/StartLevelBoosters.h"
#include "Window/WindowController.h"
#include "Window/WindowRegistry.h"
#include "app/GameController.h"
#include "game/events/ComboData.h"
#include "game/events/EventContent.h"
#include "game/events/EventsController.h"
#include "map/ComicsController.h"
#include "map/LocationsController.h"
#include "map/MapScrollView.h"
#include "quests/QuestController.h"
#include "shooter/ShooterEvents.h"
#include "shooter/field/LevelData.h"
#include "shooter/field/LevelFile.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int kSampleScore = 1'234'560;

// Lists the keys in the map's own order; the values are ignored.
template <class Map>
Json keysOf(const Map& map) {
    Json keys = Json::array();
    for (const auto& [key, value] : map) keys.push(key);
    return keys;
}

BaseGameScene& requireLayer() {
    if (BaseGameScene* layer = GameController::getCurrentLayer()) return *layer;
    throw DriveError("no scene of the game runs");
}

Json catalogue() {
    // Called only for its check: without a scene the command fails here, before any controller is
    // asked.
    requireLayer();
    ComicsReader reader;
    parseXmlFile("chapters.xml", reader);
    Json comics = Json::array();
    // A pair for each chapter: its key and its number of steps, not the steps themselves.
    for (const auto& [chapter, steps] : reader.chapters) comics.push(Json::array({chapter, steps.size()}));
    Json locations = Json::array();
    for (const auto& location : LocationsController::getInstance()->getLocationsByPrefix("")) {
        const Rect& bounds = location->getBounds();
        // A pair for each location, its lower edge and its height, in the order in which the
        // controller lists them.
        locations.push(Json::array({bounds.origin.y, bounds.size.height}));
    }
    return Json::object({{"popups", keysOf(windowFactories())},
                         {"intros", keysOf(WindowLevelIntro::getLayouts())},
                         {"rewards", keysOf(WindowLevelReward::getLayouts())},
                         {"comics", comics},
                         {"locations", locations}});
}

/// A level's popups with the data of the first level that names that lesson, as its intro or, for the gift, as its
/// gift, so that a gift shows what it gives. Some names are both an intro and a gift.
LevelData sampleLevel(const std::string& id, const std::string& lesson) {
    if (lesson.empty()) return LevelData{.number = 1, .infoPopup = "info_bomb", .rewardPopup = "reward_aim"};
    // Decides which of a level's two popup names must match `lesson`. A name that is both an intro
    // and a gift can thus lead to two different levels, depending on the popup asked for.
    const bool gift = id == "popup_level_reward";
    for (const LevelMarker* marker : LocationsController::getInstance()->getMarkers("")) {
        // A marker may stand for a level that has no file; it is passed over before the load is
        // tried.
        if (!files().isFileExist(level_file::path(marker->getLevel(), ""))) continue;
        const std::optional<LevelData> level = level_file::load(marker->getLevel(), "", 0, {});
        if (level && (gift ? level->rewardPopup : level->infoPopup) == lesson) return *level;
    }
    // No level names this lesson, so a bare level carries it in both fields and the popup finds it
    // whether it reads the intro or the gift.
    return LevelData{.number = 1, .infoPopup = lesson, .rewardPopup = lesson};
}

/// A fair of that map, as a fair popup is handed: one running for a day, with four prizes.
EventsController::FairHandle sampleFair(const std::string& prefix) {
    // Keeps a reference to every fair for the rest of the process, because the handle is made from
    // a bare pointer. The start time is taken at the first request for a prefix; later requests
    // return the same fair with that same start.
    static std::map<std::string, RefPtr<cFairEventContent>> fairs;
    RefPtr<cFairEventContent>& fair = fairs[prefix];
    if (!fair) {
        fair = make<cFairEventContent>();
        fair->ParseSettings(Json::object({{"m", prefix},
                                          {"t", 86400},
                                          {"r", Json::array({Json::object({{"t", "coins"}, {"c", 150}}),
                                                             Json::object({{"t", "booster_bomb"}, {"c", 2}}),
                                                             Json::object({{"t", "unlimited_lives"}, {"c", 3600}}),
                                                             Json::object({{"t", "pearls"}, {"c", 30}})})}})
                                .dump());
        const int64_t now = cServerSettings::GetInstance()->GetServerTime();
        fair->ParseProgress(Json::object({{"is_rew", false}, {"compl", false}, {"start_wnd", true}, {"t_s", now}}));
    }
    return {fair.get()};
}

/// A combo event as its popups are handed: four phases of 5, 10, 20 and 30 combos, 27 of them counted by one level.
/// "intro" gives the introductory kind.
EventsController::ComboHandle sampleCombo(const std::string& lesson) {
    // One combo for each lesson name, kept for the rest of the process. Only the first request
    // builds and starts it, so asking again does not count the 27 combos twice.
    static std::map<std::string, RefPtr<ActiveComboEventContent>> combos;
    RefPtr<ActiveComboEventContent>& combo = combos[lesson];
    if (!combo) {
        const auto phase = [](int need, Json rewards) {
            return Json::object({{"c", need}, {"r", std::move(rewards)}});
        };
        const auto item = [](const char* word, int count) { return Json::object({{"t", word}, {"c", count}}); };
        ComboEventContent definition;
        definition.update(Json::object(
            {{"t", 86400},
             {"i", lesson == "intro"},
             {"p",
              Json::array({phase(5, Json::array({item("coins", 40)})),
                           phase(10, Json::array({item("booster_tornado", 2), item("coins", 60)})),
                           phase(20, Json::array({item("coins", 120), item("pearls", 20), item("booster_bomb", 2)})),
                           phase(30, Json::array({item("coins", 250), item("pearls", 40), item("booster_aim", 2),
                                                  item("booster_thirdball", 2), item("unlimited_lives", 3600)}))})}}));
        combo = make<ActiveComboEventContent>();
        combo->initByContent(definition);
        combo->start();
        ComboData level;
        constexpr int kMatches = 29;  // two to begin a streak, then a combo with each
        // 29 matches less the two that begin the streak make the 27 combos.
        for (int i = 0; i < kMatches; ++i) level.inc();
        combo->addComboData(&level);
    }
    // Set on every call, outside the block that builds the combo, so a combo shown before is
    // handed out as having new progress again.
    combo->newProgress = true;
    return {combo.get()};
}

Json openPopup(const std::string& id, const std::string& lesson) {
    requireLayer();
    // Checked first, so that a misspelt id fails by name, while a known popup that yields no
    // window answers `opened` as false.
    if (!windowFactories().contains(id)) throw DriveError("no popup " + id);
    const Window* popup = WindowController::create(id, true, sampleUserData(id, lesson));
    return Json::object({{"opened", popup != nullptr}});
}

void playComic(int chapter) {
    // The controller is attached to the current scene before the chapter starts; without a scene
    // `requireLayer` throws and neither call is made.
    ComicsController::getInstance()->showOnScene(&requireLayer());
    ComicsController::getInstance()->startComix(chapter);
}

/// The active quests from the top of the popup down, and the fixed ones collected.
Json quests() {
    const QuestController* controller = QuestController::getInstance();
    Json active = Json::array();
    for (const auto& quest : controller->GetActiveQuests()) {
        active.push(Json::object({{"id", quest->getId()},
                                  {"type", static_cast<int>(quest->getType())},
                                  {"progress", quest->getProgress()},
                                  {"target", quest->getTarget()},
                                  {"generated", quest->isGenerated()}}));
    }
    Json completed = Json::array();
    for (const int id : controller->getCompletedIds()) completed.push(id);
    return Json::object({{"activated", controller->isActivated()}, {"active", active}, {"completed", completed}});
}

void scrollMap(float height) {
    // A missing node and a node of another type both give null here, and so the same error.
    auto* view = dynamic_cast<MapScrollView*>(Driver::findNode("MapHolder"));
    if (!view) throw DriveError("the map does not show");
    view->scrollToTargetY(height);
}

}  // namespace

void addShowCommands(Commands& commands) {
    commands.addQuery("catalogue", [](const Arguments&) { return catalogue(); });
    // The second word is optional; an empty lesson lets `sampleUserData` choose its defaults.
    commands.addQuery("popup", [](const Arguments& a) { return openPopup(a.word(0), a.size() > 1 ? a.word(1) : ""); });
    commands.addQuery("quests", [](const Arguments&) { return quests(); });
    commands.addOrder("dismiss", [](const Arguments&) { WindowController::closeAll(); });
    commands.addOrder("comic", [](const Arguments& a) { playComic(a.integer(0)); });
    commands.addOrder("scroll", [](const Arguments& a) { scrollMap(static_cast<float>(a.number(0))); });
}

// The tests run from special ids to general ones, and the first match decides the type of the
// data. An id that matches none, or one whose marker is missing, ends at `sampleLevel`.
Payload sampleUserData(const std::string& id, const std::string& lesson) {
    const auto& markers = LocationsController::getInstance()->getMarkers("");
    // Takes the last marker on the map. With no markers the id falls through to a sample level
    // instead of reading from an empty list.
    if (id == "level_pop" && !markers.empty()) return markers.back();
    // The search runs for every id, but its result counts only for `paywall_pop`, which gets the
    // first blocker on the map.
    if (const auto blocker = std::ranges::find_if(markers, &LevelMarker::isBlocker);
        id == "paywall_pop" && blocker != markers.end()) {
        return *blocker;
    }
    if (id.starts_with("level_complete")) return GameProgressInfo{.win = true, .score = kSampleScore};
    // The buy-booster popup sells the booster of a start popup's slot, the bonus popup a bonus by its number.
    if (id == "buy_booster_pop") {
        // The slot is built on a freshly loaded layout, so no start popup has to be open.
        const RefPtr<Node> start = loadLayoutOrEmpty("res/popups/StartLevelWnd");
        return make<StartLevelBoosterSlot>(BOOSTER_BOMB, start->require("booster2"));
    }
    if (id == "buy_bonus_pop") return 2;
    // `combo_save_popup` shares the prefix but takes a level's ComboData, not an event, so it must
    // be kept out here.
    if (id.starts_with("combo_") && id != "combo_save_popup") return sampleCombo(lesson);
    if (id == "combo_save_popup") {
        // Static because the popup gets a pointer that must outlive this call. The count check
        // fills it once, so opening the popup again does not lengthen the streak.
        static ComboData level;
        if (level.getCount() == 0) {
            for (int i = 0; i < 9; ++i) level.inc();
        }
        return &level;
    }
    if (id == "fair_info_popup" || id == "event_reward_popup" || id == "fair_complete_time_popup") {
        return sampleFair(lesson.empty() ? "fair1" : lesson);
    }
    return sampleLevel(id, lesson);
}
