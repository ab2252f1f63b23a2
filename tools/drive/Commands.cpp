/*
 * Turns lines of text into calls on the driver and packs what they give back into JSON objects.
 * The constructor fills a table from names to functions; execute splits a line at whitespace,
 * looks up the first word and hands the others over as Arguments, whose checks throw DriveError
 * when a word is missing or malformed. The object that a query returns is also kept in lastAnswer,
 * which expect reads, so a test asks first and then states what it expects of that answer. Orders
 * leave the kept answer alone.
 */
#include "tools/drive/Commands.h"

#include <charconv>
#include <iterator>
#include <optional>
#include <sstream>

#include "Window/WindowController.h"
#include "tools/drive/JavaDouble.h"
#include "tools/drive/LevelCommands.h"
#include "tools/drive/LocalBackend.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/ShowCommands.h"
#include "tools/drive/TutorCommands.h"

using namespace engine;

namespace {

/// The number that a text holds whole, as a label shows it.
std::optional<double> numberIn(const Json& text) {
    // A text with anything besides the number gives nothing: "12" is 12, but "12 left" and "1,200"
    // stop from_chars before the end.
    if (!text.isString()) return std::nullopt;
    const std::string& digits = text.asString();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

// Below the largest 32-bit int, 2147483647, so that integer() can cast whatever number() lets
// through without overflow.
constexpr double kLargestNumber = 1e9;
// The side of the square, in design units, over which every control must take touches.
constexpr double kSmallestTouch = 80;

// Walks a dotted path down from the answer, taking a key as an index where the value reached is an
// array and as a member name elsewhere. "popups.0" is thus the first entry of "popups". The result
// refers into the answer and must not outlive it.
const Json& memberAt(const Json& answer, const std::string& path) {
    const Json* value = &answer;
    for (const std::string& key : split(path, '.')) {
        value = value->isArray() ? &(*value)[static_cast<size_t>(parseInt(key))] : &(*value)[key];
    }
    return *value;
}

Json describe(const Node& node) {
    // The same middle that Driver::tap presses, so x and y can be given to a tap by point.
    const Vec2 center = node.convertToWorldSpace(node.getContentSize().center());
    Json description = Json::object(
        {{"visible", node.isVisibleInTree()}, {"x", center.x}, {"y", center.y}, {"box", boxJson(drawnBox(node))}});
    if (const auto* text = dynamic_cast<const ui::Text*>(&node)) description.set("text", text->getString());
    if (const auto* button = dynamic_cast<const ui::Button*>(&node)) description.set("text", button->getTitleText());
    return description;
}

// Unnamed nodes are left out of the paths but still descended into: "play" in an unnamed node in
// "map" is listed as "map/play", which Driver::findNode accepts because it allows gaps between
// names. A hidden node ends the descent, as nothing below it shows.
void listVisible(const Node& node, const std::string& above, Json& paths) {
    if (!node.isVisible()) return;
    const std::string path = node.getName().empty() ? above : above + '/' + node.getName();
    // Each name is added with a slash before it, so the path starts with one that has to go.
    if (!node.getName().empty()) paths.push(path.substr(1));
    for (const auto& child : node.getChildren()) listVisible(*child, path, paths);
}

bool isOn(const Arguments& arguments) {
    // Any other word fails the command, so that a slip in typing does not pass for "off".
    if (arguments.word(0) != "on" && arguments.word(0) != "off") throw DriveError("expected on or off");
    return arguments.word(0) == "on";
}

}  // namespace

const std::string& Arguments::word(size_t index) const {
    if (index >= words.size()) throw DriveError("an argument is missing");
    return words[index];
}

std::string Arguments::rest(size_t index) const {
    // Called for its check alone: an index past the end must throw before an iterator is made from
    // it.
    word(index);
    return join({words.begin() + static_cast<long>(index), words.end()}, " ");
}

double Arguments::number(size_t index) const {
    const std::string& text = word(index);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negation so that NaN, which from_chars accepts, fails as well; a plain "greater
    // than" would let it through.
    if (error != std::errc() || end != text.data() + text.size() || !(std::abs(value) <= kLargestNumber)) {
        throw DriveError(text + " is not a number");
    }
    return value;
}

// Drops the fraction: 2.9 becomes 2.
int Arguments::integer(size_t index) const { return static_cast<int>(number(index)); }
Vec2 Arguments::point(size_t index) const {
    return {static_cast<float>(number(index)), static_cast<float>(number(index + 1))};
}

// The functions put into the table hold this and the driver by reference, so both must stay in
// place for as long as commands are executed. A name that is added twice keeps the later function.
Commands::Commands(Driver& driver) : driver(driver) {
    addTimeCommands();
    addInputCommands();
    addLookingCommands();
    addWorldCommands();
    addLevelCommands(*this, driver);
    addShowCommands(*this);
    addTutorCommands(*this);
}

// Wraps the order in a query that returns an empty Json, so that the table holds one kind of
// function and execute can tell by the result that there is no answer to keep.
void Commands::addOrder(const std::string& name, Order order) {
    addQuery(name, [order = std::move(order)](const Arguments& arguments) {
        order(arguments);
        return Json();
    });
}

void Commands::addTimeCommands() {
    addOrder("wait", [this](const Arguments& a) { driver.wait(static_cast<float>(a.number(0))); });
    addOrder("away", [this](const Arguments& a) { driver.away(a.number(0)); });
    addOrder("until", [this](const Arguments& a) {
        const std::string& what = a.word(0);
        if (what == "scene") return driver.untilScene(a.word(1));
        if (what == "popup") return driver.untilPopup(a.word(1));
        if (what == "ready") return untilReady(driver);
        if (what == "clear") return driver.until("the popups to close", WindowController::isEmpty);
        if (what != "node") throw DriveError("cannot wait for " + what);
        // The path is copied into the condition and looked up again at each check, because the
        // steps in between may create, hide or destroy the node.
        driver.until("node " + a.rest(1), [path = a.rest(1)] {
            const Node* node = Driver::findNode(path);
            return node && node->isVisibleInTree();
        });
    });
}

void Commands::addInputCommands() {
    // Exactly two words are a point, as in "tap 100 200"; otherwise the first word names the node.
    addOrder("tap", [this](const Arguments& a) { a.size() == 2 ? driver.tap(a.point(0)) : driver.tap(a.word(0)); });
    addOrder("drag", [this](const Arguments& a) { driver.drag(a.point(0), a.point(2)); });
    addOrder("back", [this](const Arguments&) { driver.back(); });
    addQuery("monkey", [this](const Arguments& a) {
        // After the game has ended itself and been launched again, the tallies of the launches before follow.
        const Json earlier = a.size() > 1 ? Json::parse(a.rest(1)).value_or(Json()) : Json();
        return Monkey(driver, earlier).play(a.integer(0));
    });
}

void Commands::addLookingCommands() {
    addQuery("state", [](const Arguments&) { return Driver::state(); });
    addQuery("stats", [this](const Arguments&) { return driver.stats(); });
    addQuery("stored", [](const Arguments& a) {
        // Null for a key that is not there, which sets it apart from a key that holds an empty
        // text. Below, "json" is null as well when the text does not parse.
        if (!settings().has(a.word(0))) return Json::object({{"value", Json()}, {"json", Json()}});
        const std::string text = settings().getString(a.word(0));
        return Json::object({{"value", text}, {"json", Json::parse(text).value_or(Json())}});
    });
    addQuery("node", [](const Arguments& a) { return describe(Driver::requireNode(a.rest(0))); });
    addQuery("nodes", [](const Arguments& a) {
        Json paths = Json::array();
        // Without an argument the list starts at the running scene, found by its own name.
        listVisible(Driver::requireNode(a.size() > 0 ? a.rest(0) : Driver::sceneName()), "", paths);
        return Json::object({{"nodes", paths}});
    });
    addQuery("targets", [](const Arguments& a) {
        return Json::object(
            {{"small", Driver::smallTouchTargets(static_cast<float>(a.size() > 0 ? a.number(0) : kSmallestTouch))}});
    });
    addOrder("screenshot", [this](const Arguments& a) { driver.screenshot(a.rest(0)); });
    addOrder("expect", [this](const Arguments& a) { expect(a); });
}

void Commands::addWorldCommands() {
    addOrder("network", [](const Arguments& a) { Environment::get().setOnline(isOn(a)); });
    addOrder("backend",
             [this](const Arguments& a) { isOn(a) ? driver.getBackend().start() : driver.getBackend().stop(); });
    addOrder("profile", [this](const Arguments& a) { driver.getJava().profileName = a.rest(0); });
    addQuery("grant", [this](const Arguments& a) { return grant(a); });
    addQuery("notifications", [this](const Arguments&) { return notifications(); });
    addQuery("store", [this](const Arguments& a) { return store(a); });
}

// Words: the player, the gift's second argument, a whole number and, if given, a text that runs to
// the end of the line. It needs a running backend and a player known to it; each failure gets its
// own message.
Json Commands::grant(const Arguments& arguments) const {
    backend::Service* service = driver.getBackend().getService();
    if (!service) throw DriveError("the backend is off");
    const auto gid = service->grantPublisherGift(arguments.word(0), arguments.word(1), arguments.integer(2),
                                                 arguments.size() > 3 ? arguments.rest(3) : "A gift");
    if (!gid) throw DriveError(arguments.word(0) + " has not logged in to the game");
    return Json::object({{"gid", *gid}});
}

Json Commands::notifications() const {
    Json scheduled = Json::array();
    // The recorded call carries its arguments as texts, in the order text, flag, id, delay; they
    // are turned back into numbers and a boolean here.
    for (const java::Arguments& call : driver.getJava().callsSinceCancel("addNotification")) {
        scheduled.push(Json::object({{"id", std::stoi(std::get<std::string>(call.at(2)))},
                                     {"delay", std::stoll(std::get<std::string>(call.at(3)))},
                                     {"flag", std::get<std::string>(call.at(1)) == "true"},
                                     {"text", std::get<std::string>(call.at(0))}}));
    }
    return Json::object({{"scheduled", std::move(scheduled)}});
}

Json Commands::store(const Arguments& arguments) const {
    static const std::map<std::string, PayResultCode> kAnswers = {
        {"pay", kPaySuccess}, {"cancel", kPayCancel}, {"fail", kPayFail}};
    // The answer is set before the purchases are listed, and it stays until another is given.
    // Without a word the command just reports.
    if (arguments.size() > 0) {
        const auto answer = kAnswers.find(arguments.word(0));
        if (answer == kAnswers.end()) throw DriveError("expected pay, cancel or fail");
        driver.getJava().store.answer = answer->second;
    }
    Json purchases = Json::array();
    int pending = 0;
    for (const SandboxStore::Purchase& purchase : SandboxStore::purchases()) {
        purchases.push(Json::object({{"transaction", purchase.transactionId},
                                     {"product", purchase.productId},
                                     {"finished", purchase.finished}}));
        // "paid" counts all purchases listed and "pending" those not finished: three purchases
        // with one finished give 3 and 2.
        pending += purchase.finished ? 0 : 1;
    }
    const std::vector<std::string> owned = SandboxStore::owned();
    return Json::object({{"purchases", purchases},
                         {"paid", static_cast<int>(purchases.size())},
                         {"pending", pending},
                         {"owned", Json::array({owned.begin(), owned.end()})}});
}

// Checks the kept answer, not the game as it is now: after a tap, "state" has to be asked again
// before its members can be expected to differ. "hole" and "card" as first words go to checks of
// their own.
void Commands::expect(const Arguments& arguments) const {
    if (arguments.word(0) == "hole") return expectHole(arguments);
    if (arguments.word(0) == "card") return expectCardClear(arguments);
    const Json& actual = memberAt(lastAnswer, arguments.word(0));
    const std::string& relation = arguments.word(1);
    bool holds = false;
    if (relation == "<" || relation == ">") {
        // A label's text that holds a number compares as that number.
        const std::optional<double> value = actual.isNumber() ? std::optional(actual.asDouble()) : numberIn(actual);
        // The bound is parsed even if the value is no number, so a malformed bound is reported as
        // such. A missing value fails whatever the margin is, and equal numbers satisfy neither
        // relation: "12" against "> 10" leaves 2 and holds.
        const double margin = value.value_or(0) - arguments.number(2);
        holds = value && (relation == "<" ? margin < 0 : margin > 0);
    } else {
        // Without a relation, everything from the second word on is the expected text. Strings
        // compare without quotes, other values as they are written in JSON, so "ended false"
        // matches a boolean.
        holds = (actual.isString() ? actual.asString() : actual.dump()) == arguments.rest(1);
    }
    if (!holds) throw DriveError(arguments.word(0) + " is " + actual.dump() + ", expected " + arguments.rest(1));
}

bool Commands::isCommand(std::string_view line) {
    // The carriage return counts as blank, so an empty line that ends in CR LF is no command.
    const size_t first = line.find_first_not_of(" \t\r");
    return first != line.npos && line[first] != '#';
}

// Words are split at whitespace with no quoting, so runs of spaces shrink to one when
// Arguments::rest joins them again. A DriveError from any depth of the command becomes an answer
// with "ok" false, and the caller can go on with the next line.
Json Commands::execute(const std::string& line) {
    std::istringstream stream(line);
    std::string name;
    stream >> name;
    const Arguments arguments({std::istream_iterator<std::string>(stream), {}});
    try {
        const auto command = table.find(name);
        if (command == table.end()) throw DriveError("unknown command " + name);
        const Json result = command->second(arguments);
        Json answer = Json::object({{"ok", true}});
        for (const auto& [key, value] : result.members()) answer.set(key, value);
        // Stored after the command has succeeded: a failed query leaves the earlier answer for
        // expect to read.
        if (result.isObject()) lastAnswer = answer;
        return answer;
    } catch (const DriveError& error) {
        return Json::object({{"ok", false}, {"error", error.what()}});
    }
}
