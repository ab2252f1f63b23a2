/*
 * Merges offers into the held contents block by block, and passes event definitions on without a
 * version check of its own. Cached text and configuration both go through updateContent, so the
 * order in which they arrive does not decide which offers stay. Saving gathers the merged offers
 * and the events into one document under one key.
 */
#include "data/ContentController.h"

#include "data/PlayerData.h"
#include "game/events/EventsController.h"

using namespace engine;

namespace {

/// A block replaces the held one only when it is newer and has all its lists.
void updateBlock(BaseContent& held, const Json& block, std::initializer_list<const char*> lists) {
    // Tested before the version, so that a newer block without one of its lists cannot push out
    // usable offers.
    const bool complete = std::ranges::all_of(lists, [&](const char* key) { return block[key].isArray(); });
    if (complete && Version::checkOldVersion(block, held.version)) held.update(block);
}

}  // namespace

ContentController* ContentController::getInstance() { return singleton<ContentController>(); }

void ContentController::reloadCache() { deserialize(PlayerData::getKey(PlayerData::KEY_CACHE_CONTENT)); }

void ContentController::deserialize(const std::string& text) {
    // Text that does not parse becomes a null Json, fails the object test and changes nothing.
    const Json document = Json::parse(text).value_or(Json());
    if (document.isObject()) updateContent(document, true);
}

std::string ContentController::serialize() const {
    const EventsController* timedEvents = EventsController::getInstance();
    std::string text = Json::object({{"pw", paywallContent.getJson()},
                                     {"po", playOnContent.getJson()},
                                     {"b", bankContent.getJson()},
                                     {"events", timedEvents->getJson()},
                                     {"cycle_events", timedEvents->getJsonCycle()}})
                           .dump();
    PlayerData::saveKey(PlayerData::KEY_CACHE_CONTENT, text);
    return text;
}

void ContentController::updateContent(const Json& json, bool save) {
    updateBlock(paywallContent, json["pw"], {"l"});
    updateBlock(playOnContent, json["po"], {"f", "p"});
    updateBlock(bankContent, json["b"], {"f", "p"});
    if (json.has("events")) EventsController::getInstance()->update(json["events"]);
    if (json.has("cycle_events")) EventsController::getInstance()->UpdateCycleData(json["cycle_events"]);
    // Comes last, because serialize writes the merged state and not `json`.
    if (save) serialize();
}

const PaywallParam* ContentController::getPaywallParam(int id) const {
    const std::vector<PaywallParam>& params = paywallContent.params;
    if (params.empty()) return nullptr;
    const auto found = std::ranges::find(params, id, &PaywallParam::id);
    // With ids 1, 2 and 5, asking for 4 gives the offer with id 5. The pointer leads into
    // `params`.
    return found != params.end() ? &*found : &params.back();
}
