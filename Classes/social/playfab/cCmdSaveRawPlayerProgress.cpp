/*
 * Uploads a save in two queued steps. The first command cuts the text into numbered fields and
 * sends them; once that has succeeded, its follow-up calls a cloud function with the number of
 * fields. Both carry the save flags, so that whichever step is dropped can mark those parts as
 * pending again. While the first command still waits, a newer save can be merged into it.
 */
#include "social/playfab/cCmdSaveRawPlayerProgress.h"

#include "data/PlayerData.h"
#include "data/SaveFlags.h"

using namespace engine;

namespace {

constexpr const char* kProgressKey = "GlobalProgress";
constexpr const char* kOverviewKey = "SaveOverview";

// A save counts as readable only if both members are present and are objects; `Merge` relies on
// this for both texts.
std::optional<Json> parseSave(const std::string& text) {
    std::optional<Json> save = Json::parse(text);
    return save && (*save)[kProgressKey].isObject() && (*save)[kOverviewKey].isObject() ? save : std::nullopt;
}

bool isPart(const Json& value) { return value.isObject() || value.isArray(); }

// With an older save of parts A and B and a newer one of B and C, the result has the older A and
// the newer B and C. Only names known to `GetSaveFlags`, and the bonus levels, are carried over.
Json mergeParts(const Json& older, const Json& newer) {
    Json parts = Json::object();
    const auto take = [&](const std::string& name, auto isUsable) {
        const Json& part = std::invoke(isUsable, newer[name]) ? newer[name] : older[name];
        // The second test is for the older value, which may be missing or of the wrong kind too;
        // such a part is left out.
        if (std::invoke(isUsable, part)) parts.set(name, part);
    };
    for (const auto& [flag, name] : GetSaveFlags()) take(name, isPart);
    take(PlayerData::KEY_BONUS_LEVELS, &Json::isObject);
    return parts;
}

void keepPending(uint16_t flags) {
    // Asks first, because a command may be dropped while there is no player data to mark.
    if (PlayerData::isInit()) PlayerData::getInstance()->keepPending(flags);
}

}  // namespace

cCmdSaveRawPlayerProgress::cCmdSaveRawPlayerProgress(uint16_t saveFlags, std::string text)
    : cCommand(REQ_UPDATE_RAW_USER_DATA, Normal, Twice), saveFlags(saveFlags), text(std::move(text)) {}

bool cCmdSaveRawPlayerProgress::Merge(const cCmdSaveRawPlayerProgress* newer) {
    const std::optional<Json> own = parseSave(text);
    const std::optional<Json> other = parseSave(newer->text);
    // Both texts are checked before the first assignment, so a failed merge leaves this command as
    // it was.
    if (!own || !other) return false;

    // The parts are mixed, but the overview comes whole from the newer save.
    text = Json::object({{kProgressKey, mergeParts((*own)[kProgressKey], (*other)[kProgressKey])},
                         {kOverviewKey, (*other)[kOverviewKey]}})
               .dump();
    saveFlags |= newer->saveFlags;
    return true;
}

void cCmdSaveRawPlayerProgress::OnDropped() { keepPending(saveFlags); }

std::shared_ptr<cCommand> cCmdSaveRawPlayerProgress::MakeFollowUp() const {
    // `chunkCount` is set by `Send`, so a follow-up is meaningful only after the upload.
    return std::make_shared<cCmdSavePlayerProgressParseRaw>(chunkCount, saveFlags);
}

void cCmdSaveRawPlayerProgress::Send() {
    playfab::UserData chunks;
    // A retry calls `Send` again, and its fields must be numbered from 1 once more.
    chunkCount = 0;
    // A text of 100000 bytes gives fields 1 and 2 with 49900 bytes each and field 3 with the last
    // 200.
    for (size_t start = 0; start < text.size(); start += kChunkSize) {
        chunks.emplace(format("RAW_SAVE_FIELD_%d", ++chunkCount), text.substr(start, kChunkSize));
    }
    // Private, because the overview holds the installation id, with which anybody could log in as this device.
    playfab::Client::getInstance()->updateUserData(chunks, playfab::Permission::Private,
                                                   OnSuccess<cUpdateRawUserDataByClientAPIResponse>(), OnFail());
}

cCmdSavePlayerProgressParseRaw::cCmdSavePlayerProgressParseRaw(int countRawFields, uint16_t saveFlags)
    : cCommand(REQ_UPDATE_USER_DATA_WITH_CS_PARSE_RAW, Urgent, Twice),
      countRawFields(countRawFields),
      saveFlags(saveFlags) {}

void cCmdSavePlayerProgressParseRaw::OnDropped() { keepPending(saveFlags); }

void cCmdSavePlayerProgressParseRaw::Send() {
    CallFunction<cUpdateUserDataWithCSResponse>(
        {"saveRawProgress", Json::object({{"countRawFields", countRawFields}}).dump()});
}
