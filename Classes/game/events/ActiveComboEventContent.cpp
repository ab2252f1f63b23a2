/*
 * Runs the combo part of an event: combos from won levels fill a row of phases, and the highest
 * full one pays its rewards. initByContent must come first, since it sets the needs and the
 * duration that start and update build on; then start begins a new run or update restores a stored
 * one. Progress enters through pour, which fills the phases and lets calcPhase choose the current
 * one. reward has to precede complete, because a completed part no longer pays.
 */
#include "game/events/ActiveComboEventContent.h"

#include <limits>

#include "app/GameController.h"
#include "game/PlayerInventory.h"
#include "game/events/ComboData.h"
#include "map/GlobalMap.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr auto kRewardReason = "combo_event";
constexpr int kCheatCombos = 25;

void logCombo(const std::string& event, SocialManager::EventParams params) {
    params["max_level"] = PlayerInventory::getActualMaxLevel();
    SocialManager::getInstance()->logEventWithMapParam(event, params, "all");
}

}  // namespace

void Phase::initByContent(const ComboPhase& phase) {
    need = phase.need;
    rewards = phase.rewards;
}

// The need must be set already, as it is the upper limit: with a need of 10, a stored 14 becomes
// 10. The old count gets the same value, so a restored phase has no movement left to show. The
// inner max keeps the limits in order for a negative need, as std::clamp requires.
void Phase::update(const Json& json) {
    // Counting never goes beyond the need, so a stored count that does is damage.
    count = oldCount = std::clamp(json["c"].asInt(count), 0, std::max(need, 0));
    rewarded = json["r"] == Json(true);
}

Json Phase::getJson() const {
    Json json = Json::object({{"c", count}});
    if (rewarded) json.set("r", true);
    return json;
}

void ActiveComboEventContent::initByContent(const ComboEventContent& content) {
    started = false;
    // reset clears instant and the phases, so both are filled in after it.
    reset();
    clock.duration = content.duration;
    for (const ComboPhase& definition : content.phases) phases.emplace_back().initByContent(definition);
    instant = content.instant;
}

void ActiveComboEventContent::reset() {
    startWindowShown = instant = false;
    currentPhase = 0;
    clock.clear();
    phases.clear();
}

void ActiveComboEventContent::start() {
    if (!clock.begin()) return;
    started = true;
    startAnimationPending = GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning();
    logCombo("Combo_Started", {{"need_count", std::to_string(getTotalCombo())}});
}

void ActiveComboEventContent::update(const Json& json) {
    completed = json["compl"] == Json(true);
    startWindowShown = json["start_wnd"] == Json(true);
    clock.restore(json);
    if (json["p_p"].isArray() && !phases.empty()) {
        const auto& stored = json["p_p"].elements();
        // Stored entries are matched to phases by position; extra ones are ignored, and phases
        // without one keep their state.
        for (size_t i = 0; i < stored.size() && i < phases.size(); ++i) phases[i].update(stored[i]);
        // The current phase is worked out from the restored counts; the stored "c_p" is not read.
        calcPhase();
        oldPhase = currentPhase;
    }
    started = true;
}

Json ActiveComboEventContent::getJson() const {
    Json json = Json::object();
    if (startWindowShown) json.set("start_wnd", true);
    json.set("t_s", clock.start);
    if (completed) json.set("compl", true);
    json.set("c_p", currentPhase);
    if (!phases.empty()) {
        Json list = Json::array();
        for (const Phase& phase : phases) list.push(phase.getJson());
        json.set("p_p", std::move(list));
    }
    return json;
}

void ActiveComboEventContent::resetProgress() {
    currentPhase = 0;
    startWindowShown = completed = false;
    for (Phase& phase : phases) phase.resetProgress();
}

void ActiveComboEventContent::addComboData(const ComboData* combos) {
    if (phases.empty() || !combos) return;
    const int earned = combos->getCount();
    // Logged before pouring, because the sum adds the earned combos to the count so far. It may
    // exceed the total need, and the 64-bit addition cannot overflow.
    logCombo("Combo_Earned", {{"need_count", std::to_string(getTotalCombo())},
                              {"sum_count", std::to_string(int64_t{earned} + getCountCombo())},
                              {"count", std::to_string(earned)}});
    pour(earned);
}

// With needs of 5 and 10, counts of 3 and 0, and 8 combos, the first phase takes 2 and the second
// 6, which leaves old counts of 3 and 0.
void ActiveComboEventContent::pour(int combos) {
    oldPhase = currentPhase;
    for (Phase& phase : phases) {
        if (combos <= 0) break;
        if (phase.isFull()) {
            // A phase that was full before does not move this time, so its old count catches up
            // with its count.
            phase.resetOldCount();
            continue;
        }
        const int added = std::min(phase.need - phase.count, combos);
        phase.setCount(phase.count + added);
        newProgress = true;
        combos -= added;
    }
    calcPhase();
}

void ActiveComboEventContent::calcPhase() {
    const auto open = std::ranges::find_if(phases, [](const Phase& phase) { return !phase.isFull(); });
    // When all phases are full, the last one stays current. With no phases this gives -1, which
    // the next line raises to 0.
    currentPhase = open == phases.end() ? static_cast<int>(phases.size()) - 1 : static_cast<int>(open - phases.begin());
    currentPhase = std::max(currentPhase, 0);
}

void ActiveComboEventContent::reward() {
    if (!started || !canReward()) return;
    // canReward has made sure that a full phase exists, so best is not null.
    const Phase* best = getRewardPhase();
    for (const auto& item : best->rewards.items) item->apply(kRewardReason, false);
    // best is a const pointer into the vector, so its offset is used to reach the writable phase.
    // Marking one phase is enough, as isRewarded looks for any.
    phases[static_cast<size_t>(best - phases.data())].rewarded = true;
}

void ActiveComboEventContent::complete() {
    if (!started || completed) return;
    completed = true;
    logCombo("Combo_Finished",
             {{"need_count", std::to_string(getTotalCombo())}, {"sum_count", std::to_string(getCountCombo())}});
}

const Phase* ActiveComboEventContent::phaseAt(int index) const {
    return index >= 0 && index < static_cast<int>(phases.size()) ? &phases[static_cast<size_t>(index)] : nullptr;
}

int ActiveComboEventContent::needUpTo(int index) const {
    // With needs of 5, 10 and 20, index 1 gives 15. The clamp keeps the span within the vector,
    // and an index of -1 gives 0.
    return sumOf(
        std::span(phases).first(static_cast<size_t>(std::clamp(index + 1, 0, static_cast<int>(phases.size())))),
        &Phase::need);
}

/// Needs come from the server: their sum is kept within an int.
int ActiveComboEventContent::sumOf(std::span<const Phase> some, int Phase::*member) {
    int64_t sum = 0;
    for (const Phase& phase : some) sum += phase.*member;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

int ActiveComboEventContent::getCountCombo() const { return sumOf(phases, &Phase::count); }

int ActiveComboEventContent::getOldCountCombo() const { return sumOf(phases, &Phase::oldCount); }

int ActiveComboEventContent::getTotalCombo() const { return sumOf(phases, &Phase::need); }

const Phase* ActiveComboEventContent::getRewardPhase() const {
    // The search runs from the back to meet the highest full phase first. The pointer returned is
    // valid only until the phases are rebuilt.
    const auto full = std::ranges::find_if(phases.rbegin(), phases.rend(), &Phase::isFull);
    return full == phases.rend() ? nullptr : &*full;
}

int ActiveComboEventContent::getCountRewardPhase() const {
    const Phase* best = getRewardPhase();
    return best ? static_cast<int>(best - phases.data()) + 1 : 0;
}

bool ActiveComboEventContent::isRewarded() const { return std::ranges::any_of(phases, &Phase::rewarded); }

bool ActiveComboEventContent::isFinished() const { return started && (completed || instant || clock.isOver()); }

// Unlike isFinished, this turns true when the last phase fills before the time is over, and false
// once a prize is paid or the part is completed.
bool ActiveComboEventContent::isTimerFinished() const {
    return started && !completed && !isRewarded() && (isFinishedLastPhase() || instant || clock.isOver());
}

bool ActiveComboEventContent::checkCalculate() const {
    return !completed && std::ranges::any_of(phases, [](const Phase& phase) { return !phase.isFull(); });
}

int64_t ActiveComboEventContent::getTimeLeftToComplete(int64_t now) const { return clock.timeLeft(now, started); }

void ActiveComboEventContent::startAnimation() {
    // The flag is cleared even when there is no map, so each pending animation is tried once.
    if (!std::exchange(startAnimationPending, false)) return;
    if (GlobalMap* map = GlobalMap::getMapInstance()) map->animateStartComboPanel();
}

void ActiveComboEventContent::cheatEndTime() { clock.endSoon(); }

// Goes straight to pour, so no "Combo_Earned" event is logged.
void ActiveComboEventContent::cheatAdd() { pour(kCheatCombos); }
