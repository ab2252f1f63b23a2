/*
 * Keeps one A/B test record in step between the device's save and the backend. A check sends the
 * current name, cohort and active flag. A successful answer replaces them unless the player is
 * kept out, and the record is saved before the events are asked for, so that request carries the
 * new cohort.
 */
#include "social/cABTest.h"

#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"

using namespace engine;

namespace {

constexpr const char* kKeptOut = "CantTakePart";
constexpr const char* kDeviceKind = "tablet";

bool namesCohort(const std::string& text) { return !text.empty() && text.front() >= 'a' && text.front() <= 'e'; }

}  // namespace

cABTest* cABTest::GetInstance() { return singleton<cABTest>(); }

cABTest::cABTest() { cPlayfabResponseDispatcher::GetInstance()->AddListener(REQ_CHECK_AB_TEST, this, PRIORITY_MEDIUM); }

std::string cABTest::serialize() {
    if (abName.empty()) return "{}";
    return Json::object({{"ab_name", abName}, {"cohort", std::string(1, cohort)}, {"is_active", isActive}}).dump();
}

// Text that does not parse changes nothing. A parsed record is taken whole or not at all: with a
// cohort of "f", its name and flag are ignored too.
void cABTest::deserialize(const std::string& text) {
    const std::optional<Json> parsed = Json::parse(text);
    if (!parsed) return;
    const Json& record = *parsed;

    const std::string letters = record["cohort"].asString();
    if (record["ab_name"].isString() && record["is_active"].isBool() && namesCohort(letters)) {
        isActive = record["is_active"].asBool();
        abName = record["ab_name"].asString();
        cohort = letters.front();
    } else if (!UserProfileSave::getInstance()->can_take_part_ab_test) {
        abName = kKeptOut;
        PlayerData::SaveAbTest(serialize(), false);
    }
}

void cABTest::reset() {
    isActive = false;
    cohort = kNoCohort;
    abName.clear();
}

void cABTest::CallCheckAbTest() { cPlayfabTasksManager::Queue<cCmdCheckABTest>(cohort, abName, isActive, kDeviceKind); }

// While the test is inactive the cohort stays in the record, but the events are asked for without
// it.
void cABTest::CallGetEvents() { cPlayfabTasksManager::Queue<cCmdGetEvents>(isActive ? cohort : kNoCohort); }

void cABTest::SetCanTakePartByFirstLaunch() {
    if (abName != kKeptOut) return;
    // With the name empty, serialize() gives "{}", so the stored mark is overwritten as well.
    abName.clear();
    PlayerData::SaveAbTest(serialize(), false);
}

void cABTest::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (!response->ok) return;
    if (const auto* answer = dynamic_cast<const cCheckABTestResponse*>(response)) {
        const bool takesPart = abName != kKeptOut;
        if (takesPart) {
            isActive = answer->isActive;
            abName = answer->name;
            cohort = answer->cohort;
        }
        PlayerData::SaveAbTest(serialize(), takesPart);
    }
    CallGetEvents();
}
