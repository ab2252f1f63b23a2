/*
 * Answers the game's named cloud functions: call() looks the name up, parses the parameter text
 * and runs the matching method for the calling player. Progress goes to the storage and the inbox
 * to the mail, while time, constants, events and the test cohort are answered from the clock and
 * two JSON files. Gifts, requests for help and help all pass through post(), which checks sender,
 * kind and recipients before it delivers. Whatever breaks a rule is refused by require().
 */
#include "backend/CloudFunctions.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "backend/Refusal.h"
#include "engine/core/Text.h"

namespace backend {
namespace {

using engine::Json;

// Counted after duplicates are dropped. The refusal in post() spells the number out, so change
// both together.
constexpr size_t kMaxRecipients = 100;
// What the game assumes while it has not been told the server constants.
constexpr int64_t kDefaultInterval = 100;

// A file that cannot be opened gives empty text, which ends in the same exception as broken JSON
// or a top level that is not an object.
Json readConfig(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    Json config = Json::parse(text.str()).value_or(Json());
    if (!config.isObject()) throw std::runtime_error(file.string() + " is missing or not a JSON object");
    return config;
}

}  // namespace

// The configuration is read once, here, so a change to its file needs a new object; a bad file
// makes the construction throw. The events file is only remembered by path.
CloudFunctions::CloudFunctions(const Options& options, Accounts& accounts, Storage& storage, Mail& mail)
    : now(options.clock),
      config(readConfig(options.configFile)),
      eventsFile(options.eventsFile),
      accounts(accounts),
      storage(storage),
      mail(mail) {}

Json CloudFunctions::call(const Player& caller, const std::string& name, const std::string& parameter) {
    static const std::map<std::string, Json (CloudFunctions::*)(const Player&, const Json&)> functions{
        {"loadMyProgress", &CloudFunctions::loadMyProgress},   {"saveMyProgress", &CloudFunctions::saveMyProgress},
        {"saveRawProgress", &CloudFunctions::saveRawProgress}, {"readInbox", &CloudFunctions::readInbox},
        {"getServerTime", &CloudFunctions::getServerTime},     {"getEvents", &CloudFunctions::getEvents},
        {"checkABTest", &CloudFunctions::checkABTest},         {"sendFriendGift", &CloudFunctions::sendFriendGift},
        {"askHelpFriend", &CloudFunctions::askHelpFriend},     {"helpFriend", &CloudFunctions::helpFriend},
    };
    const auto function = functions.find(name);
    require(function != functions.end(), "there is no such cloud function", Refusal::NotFound);

    // Text that does not parse becomes a null value and is refused below, so the functions can
    // count on an object, though not on any of its fields.
    const Json parsed = Json::parse(parameter).value_or(Json());
    require(parsed.isObject(), "FunctionParameter must be the text of a JSON object");
    return (this->*function->second)(caller, parsed);
}

Json CloudFunctions::loadMyProgress(const Player& caller, const Json&) {
    return Json::object({{"result", storage.loadSave(caller)}});
}

// The whole parameter is the save: it is written back to text and merged, not stored under a
// field.
Json CloudFunctions::saveMyProgress(const Player& caller, const Json& parameter) {
    storage.mergeSave(caller, parameter.dump());
    return Json::object();
}

// The parameter brings only the number of chunks; the storage joins them into the text, which is
// then merged just as in saveMyProgress.
Json CloudFunctions::saveRawProgress(const Player& caller, const Json& parameter) {
    storage.mergeSave(caller, storage.joinChunks(caller, parameter["countRawFields"].asInt()));
    return Json::object();
}

Json CloudFunctions::readInbox(const Player& caller, const Json&) {
    return Json::object({{"result", mail.readInbox(caller.profile)}});
}

Json CloudFunctions::getServerTime(const Player&, const Json&) {
    // Rebuilding the constants through Json::object makes them go out as an object.
    return Json::object({{"serverTime", now()}, {"consts", Json::object(config["consts"].members())}});
}

/// The schedule's lists as they stand, so that whoever writes the file decides what the game is told: a list that is
/// missing is empty, one of another type goes out as it is.
Json CloudFunctions::getEvents(const Player&, const Json& parameter) {
    // Read anew on each call, so an edited schedule takes effect without a restart. If it is
    // missing or broken, the answer holds the server time alone.
    std::ostringstream text;
    text << std::ifstream(eventsFile).rdbuf();
    const Json schedule = Json::parse(text.str()).value_or(Json());
    const Json& special = schedule["by_cohort"][parameter["userCohort"].asString()];
    Json result = Json::object({{"serverTime", now()}});
    if (!schedule.isObject()) return result;
    // Each list is chosen by itself: a cohort that has its own "events" but no "cycle_events" gets
    // its own events and everybody's cycle events.
    for (const std::string_view list : {"events", "cycle_events"}) {
        const Json& chosen = special.has(list) ? special : schedule;
        result.set(list, chosen.has(list) ? chosen[list] : Json::array());
    }
    return result;
}

Json CloudFunctions::checkABTest(const Player& caller, const Json& parameter) {
    const Json& test = config["ab_test"];
    const Json::Array& cohorts = test["cohorts"].elements();
    // Has to return before the lot is drawn, which divides by the number of cohorts.
    if (cohorts.empty()) return Json::object({{"is_active", false}, {"cohort", "0"}, {"name", ""}});

    // A membership travels with the save, so a player keeps it on another device.
    const Json& reported = parameter["abtest"];
    // A reported membership counts only for the test now configured and a cohort still on its
    // list; otherwise the player is drawn again.
    const bool isMember = reported["name"] == test["name"] && std::ranges::count(cohorts, reported["cohort"]) > 0;
    // The sum of the id's character codes gives a player the same lot on every call, with nothing
    // stored. An id of sixteen zeros sums to 16 * 48 = 768, and with five cohorts 768 % 5 = 3
    // picks the fourth. Adding, removing or reordering cohorts can move players who report no
    // membership.
    const size_t lot = std::accumulate(caller.id.begin(), caller.id.end(), size_t{0}) % cohorts.size();
    return Json::object(
        {{"is_active", true}, {"cohort", isMember ? reported["cohort"] : cohorts[lot]}, {"name", test["name"]}});
}

Json CloudFunctions::sendFriendGift(const Player& caller, const Json& parameter) {
    return post(caller, parameter, Errand::Gift);
}

Json CloudFunctions::askHelpFriend(const Player& caller, const Json& parameter) {
    return post(caller, parameter, Errand::Ask);
}

Json CloudFunctions::helpFriend(const Player& caller, const Json& parameter) {
    return post(caller, parameter, Errand::Help);
}

// Common path of the three errands. The sender's id comes from the parameter, so it must resolve
// to the profile of the player who calls.
Json CloudFunctions::post(const Player& caller, const Json& parameter, Errand errand) {
    const auto sender = accounts.findProfile(parameter["senderFbId"].asString());
    require(sender && sender->number == caller.profile, "senderFbId is not the caller's", Refusal::Forbidden);

    const bool asking = errand == Errand::Ask;
    // Only a whole number names a kind: 0.5 is no life.
    const Json& itemType = parameter["itemType"];
    const int type = itemType.isInt() ? itemType.asInt() : -1;
    // The kind must fit the errand, as requireCooldownOver tells a request from a gift by the type
    // alone.
    require(asking ? type == Mail::AskLife || type == Mail::AskUnlock : type == Mail::Life || type == Mail::Unlock,
            "this function does not send that itemType");

    // A set, so that a friend named twice is served once: the same id repeated would otherwise
    // meet the cooldown its first mention had started. Requests name their friends in another
    // field than gifts and help.
    std::set<std::string> ids;
    for (const Json& id : parameter[asking ? "friendFbIds" : "friendFbId"].elements()) ids.insert(id.asString());
    require(!ids.empty() && ids.size() <= kMaxRecipients, "name 1 to 100 friends");

    const int64_t time = now();
    for (const std::string& id : ids) {
        const auto recipient = accounts.findProfile(id);
        require(recipient && recipient->number != sender->number, "a recipient is not a friend");
        // Help is let through by the friend's earlier request and not by an interval, so it
        // neither checks nor starts a cooldown.
        if (errand == Errand::Help) {
            require(mail.answerRequest(*sender, *recipient, type), id + " has not asked for this help",
                    Refusal::Conflict);
        } else {
            // Checked against the previous sending before this one starts a new interval.
            requireCooldownOver(*sender, *recipient, type, time);
            mail.startCooldown(*sender, *recipient, type, time);
            if (asking) mail.awaitHelp(*sender, *recipient, type);
        }
        mail.deliver(*sender, *recipient, type, time);
    }
    return Json::object();
}

// Refuses while the interval since the last sending of this type to this friend still runs. With
// an interval of 100 and a last sending at 1000, time 1100 leaves 1 second and is refused; 1101
// leaves 0 and passes. Without an earlier sending the fallback time makes the rest exactly 0.
void CloudFunctions::requireCooldownOver(const Profile& sender, const Profile& recipient, int type, int64_t time) {
    const bool asking = type == Mail::AskLife || type == Mail::AskUnlock;
    // Requests and gifts have intervals of their own; the default steps in where the constant is
    // not configured.
    const int64_t interval = config["consts"][asking ? "askInterval" : "giftInterval"].asInt64(kDefaultInterval);
    // The game's own rule: the same friend once more than the interval has passed.
    const int64_t left = mail.lastSent(sender, recipient, type).value_or(time - interval - 1) + interval + 1 - time;
    require(left <= 0,
            engine::format("%s may be %s again in %lld s", recipient.socialId().c_str(),
                           asking ? "asked" : "sent a gift", static_cast<long long>(left)),
            Refusal::TooManyRequests);
}

}  // namespace backend
