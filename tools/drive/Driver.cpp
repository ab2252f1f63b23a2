/*
 * Runs the game in this process under a pinned clock and plays it through its own touch and key
 * input. The constructor prepares clock, random numbers, files, settings and the doubles for
 * server and Java before it launches the application, which then finds them in place. From then on
 * step carries the game forward, and the waits, taps and drags are built on it, so game time
 * passes by whole steps and by the jump in away. Once the game has ended, step and the input
 * methods throw GameEnded, while state can still be asked.
 */
#include "tools/drive/Driver.h"

#include <malloc.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "Window/BannerWindows.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "game/PlayerInventory.h"
#include "game/base/Item.h"
#include "tools/drive/JavaDouble.h"
#include "tools/drive/LevelCommands.h"
#include "tools/drive/LocalBackend.h"

using namespace engine;

namespace {

constexpr const char* kResourceWords[] = {
    "coins",         "pearls",       "bonus_octopus",   "bonus_fireball",  "bonus_recolor",
    "booster_balls", "booster_bomb", "booster_tornado", "booster_piranha", "booster_thirdball",
    "booster_aim",   "lives",        "unlimited_lives", "ticket_fair3",
};

// Rounds to the nearest step, so less than half a step gives none; drag has to guard against that.
int stepsIn(double seconds) { return static_cast<int>(std::lround(seconds * Director::kStepsPerSecond)); }

// Processor time of this thread rather than time on the clock, so that other processes and waiting
// do not count. Just the difference between two calls means something.
double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double residentMiB() {
    malloc_trim(0);  // what drawing has just freed again would hide or feign a leak
    double totalPages = 0;
    double residentPages = 0;
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes are 100
    // MiB. If the file cannot be read, the result is 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Takes the samples by value because nth_element reorders them. The index is cut to a whole
// number: a share of 0.99 of 200 samples gives 197.01 and so picks index 197 in sorted order. No
// samples give 0.
float percentile(std::vector<float> samples, double share) {
    if (samples.empty()) return 0;
    const auto nth = samples.begin() + static_cast<long>(share * static_cast<double>(samples.size() - 1));
    std::ranges::nth_element(samples, nth);
    return *nth;
}

// A node counts as within itself. Null is within nothing, so claimants that are null do no harm
// here.
bool isWithin(const Node* node, const Node* ancestor) {
    return node && (node == ancestor || isWithin(node->getParent(), ancestor));
}

// The last name must be the node's own; the names before it must appear in order among its
// ancestors, with any number of others between. "map/play" therefore finds "play" at any depth
// under "map". Every ancestor that fits is tried, as the nearest one of that name may not have the
// rest of the path above it. The names must not be empty.
bool matchesPath(const Node* node, std::span<const std::string> names) {
    if (node->getName() != names.back()) return false;
    if (names.size() == 1) return true;
    for (const Node* above = node->getParent(); above; above = above->getParent()) {
        if (matchesPath(above, names.first(names.size() - 1))) return true;
    }
    return false;
}

// A widget must get the touch itself; any other node may leave it to one inside or around it.
bool reaches(const Node& node, const std::vector<Node*>& claimants) {
    // A label inside a button is reached when the button claims the touch, but a button inside a
    // touchable panel is not reached when the panel claims it.
    const auto* widget = dynamic_cast<const ui::Widget*>(&node);
    const bool takesItsOwn = widget && widget->isTouchEnabled();
    return std::ranges::any_of(claimants, [&](const Node* claimant) {
        return isWithin(claimant, &node) || (!takesItsOwn && isWithin(&node, claimant));
    });
}

/// What a player taps on: buttons, check boxes and whatever else answers a click.
bool isControl(const Node& node) {
    // Widgets without width are left out, since they have no area to tap.
    const auto* widget = dynamic_cast<const ui::Widget*>(&node);
    return widget && widget->isTouchEnabled() && widget->isEnabled() && widget->getContentSize().width > 0 &&
           widget->isVisibleInTree() &&
           (dynamic_cast<const ui::Button*>(widget) || dynamic_cast<const ui::CheckBox*>(widget) ||
            widget->hasClickListener());
}

// Starts at the parent, so a scroll view does not count as scrolled by itself.
bool isScrolled(const Node& node) {
    for (const Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (dynamic_cast<const ui::ScrollView*>(ancestor)) return true;
    }
    return false;
}

Rect drawnArea(const Node& node) { return node.getNodeToWorldTransform().apply(Rect({}, node.getContentSize())); }

struct Probe {
    bool reached = false;
    bool takenByDrawing = false;  ///< by a control that draws itself there, as a badge on a button or a popup does
    bool takenByMargin = false;   ///< by a control that only takes touches there, around what it draws
};

// Presses at the point to learn who claims it and cancels at once, so that the probe never ends as
// a tap. If the node is reached, both other flags stay false; they also do when the claimants are
// no controls, such as a plain layer that swallows touches.
Probe probeTouch(Vec2 point, const Node& node) {
    const std::vector<Node*> claimants = input().touchBegan(point);
    input().touchCancelled();
    Probe probe{.reached = reaches(node, claimants)};
    for (const Node* claimant : claimants) {
        if (probe.reached || !claimant || !isControl(*claimant)) continue;
        (drawnArea(*claimant).contains(point) ? probe.takenByDrawing : probe.takenByMargin) = true;
    }
    return probe;
}

Json inventoryState() {
    Json amounts = Json::object();
    // Before the player's data is loaded there is no inventory to ask, and the object stays empty.
    if (!PlayerData::isInit()) return amounts;
    for (const char* word : kResourceWords) {
        Item item;
        // The item serves to turn the word into a resource type; its amount of 0 plays no part.
        item.load(word, 0);
        amounts.set(word, PlayerInventory::getInstance()->getResAmount(item.getResourceType()));
    }
    return amounts;
}

/// The record of a player who has met the map's features: their screens, which tell nothing to a test of anything
/// else, stay away from a new home unless its settings bring a record of their own.
constexpr auto kTutorialKey = "tutorial";
constexpr auto kFeaturesMet =
    R"({"tutors":[{"name":"achieve_btn_tutor","showed":true},{"name":"quests_popup_tutor","showed":true},)"
    R"({"name":"quests_complete_popup_tutor","showed":true},{"name":"collections_btn_tutor","showed":true},)"
    R"({"name":"collections_popup_progress_tutor","showed":true},{"name":"start_fair_tutor","showed":true},)"
    R"({"name":"combo_event_tutor","showed":true}],"old_tutors":[]})";

}  // namespace

// The order matters. The folders must be set before the settings open in them, the settings filled
// before the application launches and reads them, and the backend made before the Java double that
// is installed on it. Clock, language, network state and seed are fixed first, so that nothing the
// game does at launch sees the machine's own.
Driver::Driver(Options given) : options(std::move(given)) {
    Environment::get().pinClock(options.time);
    Environment::get().setLanguageCode("en");
    Environment::get().setOnline(!options.offline);
    random::seed(options.seed);

    files().setPackageRoot(dataFolder() / "assets");
    files().setOverlay(options.overlay);
    files().setWritablePath(options.home);
    if (!files().createDirectory(options.home) || !settings().open(options.home / "settings.db")) {
        throw DriveError("cannot write to " + options.home.string());
    }
    // A restart finds the record that the game kept.
    if (!settings().has(kTutorialKey)) settings().setString(kTutorialKey, kFeaturesMet);
    // Comes after the default record above, so that a given tutorial entry replaces it.
    for (const auto& [key, value] : options.store) settings().setString(key, value);
    const bool inventoryGiven = std::ranges::any_of(
        options.store, [](const auto& kept) { return kept.first == PlayerData::KEY_PLAYER_INVENTORY; });
    // A given inventory is taken as it stands; otherwise introduceKnownBoosters fills in later
    // what the passed levels would have brought.
    if (!inventoryGiven) boostersKnownUpTo = options.passed;

    backend =
        std::make_unique<LocalBackend>(options.home / "backend", options.packs, options.events, !options.backendOff);
    java = JavaDouble::install(*backend);
    director().setFrameSize(options.size);
    application = createApplication();
    application->applicationDidFinishLaunching();
}

// Defaulted here, where LocalBackend is a complete type, which destroying the pointer to it needs.
Driver::~Driver() = default;

std::filesystem::path Driver::dataFolder() { return VELMORA_DATA_DIR; }

bool Driver::hasEnded() { return director().hasEnded(); }

void Driver::requireRunning() const {
    if (hasEnded()) throw GameEnded();
}

// Moves the clock by exactly one step's length before the game runs, so game time does not depend
// on the machine's speed. The measured time covers the director's step alone, without the requests
// settled after it. The step in which the game ends also does the closing work; the next one
// throws.
void Driver::step() {
    requireRunning();
    Environment::get().advanceClock(1.0 / Director::kStepsPerSecond);
    const double before = threadMilliseconds();
    director().step();
    stepMilliseconds.push_back(static_cast<float>(threadMilliseconds() - before));
    HttpClient::getInstance()->settle();
    introduceKnownBoosters();
    if (hasEnded()) sayGoodbye();
}

// Closes the game as the platform would: touch, background, Java's notice of closing. Work that
// these have posted is run here because no further step will come, and the settings are flushed
// last so that they include what it wrote.
void Driver::sayGoodbye() {
    input().touchCancelled();
    application->applicationDidEnterBackground();
    java::callVoid("com/Quenbury/Velmora/Engine", "onClosing");
    scheduler().runPosted();
    settings().flush();
}

void Driver::introduceKnownBoosters() {
    if (boostersKnownUpTo <= 0 || !PlayerData::isInit()) return;
    // The exchange sets the level back to 0, so this happens once, in the first step after the
    // player's data is there.
    PlayerInventory::getInstance()->introduceBoosters(std::exchange(boostersKnownUpTo, 0));
    PlayerData::getInstance()->storePlayerInventory();
}

// Throws if the game has already ended, but returns quietly if it ends during the wait.
void Driver::wait(float seconds) {
    requireRunning();
    for (int left = stepsIn(seconds); left > 0 && !hasEnded(); --left) step();
}

// The condition is checked before the first step, so one that already holds costs no time, and
// once more after the last. A patience of two steps means three checks. If the game ends
// meanwhile, the condition gets one more look before step throws GameEnded.
void Driver::until(const std::string& what, const std::function<bool()>& condition, float patience) {
    for (int left = stepsIn(patience); !condition(); --left) {
        if (left == 0) {
            throw DriveError("gave up waiting for " + what + " in " + sceneName() + " [" + join(popupIds(), ", ") +
                             "]");
        }
        step();
    }
}

void Driver::untilScene(const std::string& name) {
    until("scene " + name, [&] { return sceneName() == name; });
}

// A popup counts once it has stopped moving in, so that a tap that follows meets its controls in
// their final places. Banners must report that themselves; the second way below is for other
// windows.
void Driver::untilPopup(const std::string& id) {
    until("popup " + id, [&] {
        const Window* popup = WindowController::getWindow(id);
        if (!popup || !popup->isShown() || popup->isHiding()) return false;
        if (dynamic_cast<const WindowBanner*>(popup)) return popup->isShowDone();
        // The session's notices never announce the end of their animation.
        return popup->isShowDone() ||
               (popup->checkCompleteAnimationShow() && popup->getPanel()->getNumberOfRunningActions() == 0);
    });
}

// The clock jumps in one go between background and foreground, with a single step afterwards: an
// hour away costs one step, not an hour of them. The settings are flushed first, as the game may
// not come back from the background.
void Driver::away(double seconds) {
    requireRunning();
    input().touchCancelled();
    application->applicationDidEnterBackground();
    settings().flush();
    Environment::get().advanceClock(seconds);
    application->applicationWillEnterForeground();
    step();
}

// The finger stays down for one step, so that the game runs a frame with it pressed, and one more
// step lets the game act on the release.
void Driver::release(Vec2 point) {
    step();
    input().touchEnded(point);
    step();
}

void Driver::tap(Vec2 point) {
    requireRunning();
    input().touchBegan(point);
    release(point);
}

// Presses the middle of the node, and fails instead of tapping when a player could not hit it
// there: hidden, off the screen or covered.
void Driver::tap(Node& node) {
    requireRunning();
    const Vec2 point = node.convertToWorldSpace(node.getContentSize().center());
    if (!node.isVisibleInTree()) throw DriveError(node.getName() + " is hidden");
    if (!Rect({}, director().getVisibleSize()).contains(point)) throw DriveError(node.getName() + " is off the screen");
    // The touch may make the game drop the node, whose name is still needed for the messages
    // below.
    const RefPtr held = &node;
    if (const auto claimants = input().touchBegan(point); !reaches(node, claimants)) {
        // Without this the press would stay open after the error and disturb the next touch.
        input().touchCancelled();
        throw DriveError(node.getName() + (claimants.empty() ? " takes no touches"
                                                             : " is covered by '" + claimants.back()->getName() + "'"));
    }
    release(point);
}

void Driver::drag(Vec2 from, Vec2 to, float seconds) {
    requireRunning();
    input().touchBegan(from);
    // At least one step, so that the fraction below never divides by zero and the finger reaches
    // the end. With four steps it stands at 0.25, 0.5, 0.75 and 1 of the way.
    const int steps = std::max(stepsIn(seconds), 1);
    for (int i = 1; i <= steps; ++i) {
        step();
        input().touchMoved(lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    release(to);
}

void Driver::back() {
    requireRunning();
    input().keyReleased(KeyCode::Back);
    step();
}

// Of several matches, the last visible one in the order of the walk wins; if none is visible, the
// last hidden one. A hidden node never replaces a visible one. The pointer does not keep the node
// alive, so look it up again after a step.
Node* Driver::findNode(const std::string& path) {
    Scene* scene = director().getRunningScene();
    const auto names = split(path, '/');
    if (!scene || names.empty()) return nullptr;
    Node* found = nullptr;
    scene->walk([&](Node& node) {
        if (matchesPath(&node, names) && (!found || node.isVisibleInTree() || !found->isVisibleInTree())) found = &node;
    });
    return found;
}

Node& Driver::requireNode(const std::string& path) {
    if (Node* node = findNode(path)) return *node;
    throw DriveError("no node " + path + " in " + sceneName());
}

std::string Driver::sceneName() {
    const Scene* scene = director().getRunningScene();
    return scene ? scene->getName() : "";
}

// Lists the controls that miss touches somewhere in a square of the given side around their
// middle. For a control in a scroll view "misses" holds the size of its touch area; for others it
// holds the offsets from the middle that failed.
Json Driver::smallTouchTargets(float side) {
    // Collected and held before the first probe, because a touch may change the tree that is being
    // walked.
    std::vector<RefPtr<ui::Widget>> controls;
    director().getRunningScene()->walk([&](Node& node) {
        if (isControl(node)) controls.emplace_back(&dynamic_cast<ui::Widget&>(node));
    });
    const Rect screen({}, director().getVisibleSize());
    Json small = Json::array();
    for (const RefPtr<ui::Widget>& control : controls) {
        const Vec2 centre = control->convertToWorldSpace(control->getContentSize().center());
        Json misses = Json::array();
        if (isScrolled(*control)) {
            // A touch would move the list: only the size of the area counts here.
            const Rect area = control->getNodeToWorldTransform().apply(control->getTouchArea());
            if (area.size.width < side - 1 || area.size.height < side - 1)
                misses.push(Json::array({Json(area.size.width), Json(area.size.height)}));
        } else {
            // A control that is off the screen, or covered by what is drawn over it, is not one that the player can
            // see to tap; one whose middle another control's wider touch area takes is.
            if (!screen.contains(centre)) continue;
            if (const Probe probe = probeTouch(centre, *control); !probe.reached && !probe.takenByMargin) continue;
            // The fingertip's square around the centre, and what is drawn, which may be larger.
            const Rect drawn = drawnArea(*control);
            // One unit is taken off so that the samples lie inside the edge. For a side of 80 and
            // a button drawn 60 by 120, the reach is 39 across and 59 up and down, which gives
            // nine points with the middle.
            const Vec2 reach(std::max(side / 2, drawn.size.width / 2) - 1,
                             std::max(side / 2, drawn.size.height / 2) - 1);
            for (const float dx : {-reach.x, 0.0f, reach.x}) {
                for (const float dy : {-reach.y, 0.0f, reach.y}) {
                    const Vec2 point = centre + Vec2(dx, dy);
                    const bool atCentre = dx == 0 && dy == 0;
                    // Near the edge of the screen part of the square is out of any finger's reach
                    // and is not held against the control.
                    if (!screen.contains(point)) continue;
                    const Probe probe = probeTouch(point, *control);
                    // A neighbour may take the touches where it draws, but not those around it.
                    if (!probe.reached && (atCentre || !probe.takenByDrawing))
                        misses.push(Json::array({Json(dx), Json(dy)}));
                }
            }
        }
        if (misses.size() == 0) continue;
        const Node* parent = control->getParent();
        // Parent and own name are joined in the form that findNode reads.
        small.push(Json::object({{"node", (parent ? parent->getName() + "/" : "") + control->getName()},
                                 {"x", Json(centre.x)},
                                 {"y", Json(centre.y)},
                                 {"misses", misses}}));
    }
    return small;
}

std::vector<std::string> Driver::popupIds() {
    std::vector<std::string> ids;
    for (const auto& popup : WindowController::getWindows()) ids.push_back(popup->getId());
    return ids;
}

Json Driver::state() {
    Json popups = Json::array();
    for (const std::string& id : popupIds()) popups.push(id);
    return Json::object({{"ended", hasEnded()},
                         {"scene", sceneName()},
                         {"map", GameController::getInstance()->mapPrefix},
                         {"popups", popups},
                         {"inventory", inventoryState()},
                         {"level", levelState()}});
}

void Driver::failOnProblems() {
    // Throws the first problem; the others are not in the message.
    if (const auto problems = reportedProblems(); !problems.empty()) throw DriveError(problems.front());
}

// Recording has to be switched on before the scene is visited, since the visit issues the drawing.
// No step is run, so a picture takes no game time.
Image Driver::draw() const {
    director().getRenderer().recordNextFrame(options.size);
    director().visitScene();
    return director().getRenderer().renderToImage();
}

void Driver::screenshot(const std::string& file) {
    if (!draw().savePng(file)) throw DriveError("cannot draw into " + file);
}

// Draws once first, so that the draw calls belong to the scene as it is now. The step times are
// taken out as they are read, so each call covers the steps since the one before; the drawing
// itself is not among them.
Json Driver::stats() {
    draw();
    const auto samples = std::exchange(stepMilliseconds, {});
    return Json::object({{"frames", samples.size()},
                         {"stepMsP50", percentile(samples, 0.5)},
                         {"stepMsP99", percentile(samples, 0.99)},
                         {"drawCalls", director().getRenderer().getDrawCalls()},
                         {"rssMiB", std::round(residentMiB() * 10) / 10}});
}
