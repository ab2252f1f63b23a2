/*
 * Fills a row of puzzles with stars in order and turns that progress into a JSON record and back.
 * The configuration must be loaded first, because a stored record is laid over puzzles that
 * already exist, matched by id. Pouring, loading and resetting all keep currentPuzzle in step, and
 * pouring resumes from it.
 */
#include "quests/Collection.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr auto kRewardReason = "collection";

// Clamps before narrowing, so that out-of-range numbers do not wrap: 70000 becomes 65535 and -5
// becomes 0.
uint16_t stars16(const Json& value) { return static_cast<uint16_t>(std::clamp(value.asInt(), 0, 0xFFFF)); }

}  // namespace

void Collection::LoadConfig(const Json& element) {
    id = element["id"].asInt();
    background = element["background"].asString();
    previewBackground = element["preview_background"].asString();
    url = element["url"].asString();
    puzzleCount = static_cast<uint8_t>(element["puzzle_count"].asInt());
    puzzles.clear();
    configuredStars.clear();
    if (const Json& list = element["puzzles"]; list.isArray()) {
        for (const Json& puzzle : list.elements()) {
            puzzles.push_back(
                {.starsNeeded = stars16(puzzle["stars"]), .id = static_cast<uint8_t>(puzzle["id"].asInt())});
            // Kept index for index with puzzles, which Reset relies on.
            configuredStars.push_back(puzzles.back().starsNeeded);
        }
    }
    if (element.has("reward")) LoadRewards(element["reward"]);
    Reset();
}

void Collection::LoadRewards(const Json& rewards) { reward.Load(rewards); }

void Collection::Reset() {
    // Rebuilding the puzzle drops its count and both flags. The target comes from configuredStars
    // because Deserialize may have replaced the one in the puzzle.
    for (size_t i = 0; i < puzzles.size(); ++i) puzzles[i] = {.starsNeeded = configuredStars[i], .id = puzzles[i].id};
    currentPuzzle = 0;
    rewardsTaken = shared = rewardAnimationComplete = false;
}

int Collection::GetStarsCount() const {
    const auto open = std::ranges::find_if_not(puzzles, &CollectionPuzzle::isFull);
    return open == puzzles.end() ? 0 : open->starsCollected;
}

int Collection::GetStarsTarget() const {
    const auto open = std::ranges::find_if_not(puzzles, &CollectionPuzzle::isFull);
    return open == puzzles.end() ? 0 : open->starsNeeded;
}

bool Collection::HasNewFinishedPuzzles() const { return std::ranges::any_of(puzzles, &CollectionPuzzle::isNew); }

// True for an empty list as well.
bool Collection::HasComplete() const { return std::ranges::all_of(puzzles, &CollectionPuzzle::isFull); }

bool Collection::HasOpened() const { return std::ranges::all_of(puzzles, &CollectionPuzzle::opened); }

// With targets 5 and 10 and 3 stars already in the first puzzle, 9 stars fill it with 2 and leave
// 7 in the second, so 0 comes back.
int Collection::Update(int stars) {
    while (stars > 0 && currentPuzzle < lastPuzzle()) {
        CollectionPuzzle& puzzle = puzzles[currentPuzzle];
        // The inner minimum keeps this from going negative when more is collected than needed.
        const int missing = puzzle.starsNeeded - std::min(puzzle.starsCollected, puzzle.starsNeeded);
        // Stars that exactly match what is missing do not stop here: they finish the puzzle below.
        if (stars < missing) {
            puzzle.starsCollected = static_cast<uint16_t>(puzzle.starsCollected + stars);
            return 0;
        }
        puzzle.starsCollected = puzzle.starsNeeded;
        puzzle.isNew = true;
        ++currentPuzzle;
        stars -= missing;
    }
    return stars;
}

void Collection::SetComplete(bool withReward) {
    if (withReward) {
        reward.Apply();
        reward.logEvent(kRewardReason);
    }
    rewardsTaken = true;
}

std::string Collection::Serialize() const {
    Json list = Json::array();
    for (const CollectionPuzzle& puzzle : puzzles) {
        list.push(Json::object({{"id", puzzle.id},
                                {"count", puzzle.starsCollected},
                                {"target", puzzle.starsNeeded},
                                {"opened", puzzle.opened}}));
    }
    return Json::object({{"puzzles", std::move(list)},
                         {"rewards_taken", rewardsTaken},
                         {"sharing_complete", shared},
                         {"reward_animation_complete", rewardAnimationComplete}})
        .dump();
}

// Text that does not parse becomes a null value and is turned away by the check below, before any
// field changes.
void Collection::Deserialize(const std::string& text) {
    const Json record = Json::parse(text).value_or(Json());
    if (!record.isObject() || !record.has("puzzles")) return;
    rewardsTaken = record["rewards_taken"].asBool();
    shared = record["sharing_complete"].asBool();
    rewardAnimationComplete = record["reward_animation_complete"].asBool();

    for (const Json& stored : record["puzzles"].elements()) {
        // Matching by id lets the configuration reorder its puzzles without moving progress to the
        // wrong one.
        const auto puzzle =
            std::ranges::find(puzzles, static_cast<uint8_t>(stored["id"].asInt()), &CollectionPuzzle::id);
        if (puzzle == puzzles.end()) continue;
        puzzle->starsCollected = stars16(stored["count"]);
        puzzle->starsNeeded = stars16(stored["target"]);
        if (stored.has("opened")) puzzle->opened = stored["opened"].asBool();
        // Once the completion effect has played, each puzzle in the record counts as revealed,
        // even if its own flag is missing or false.
        puzzle->opened = puzzle->opened || rewardAnimationComplete;
        puzzle->starsCollected = std::min(puzzle->starsCollected, puzzle->starsNeeded);
    }
    // The record does not hold currentPuzzle, so it is worked out again from the counts.
    countFullPuzzles();
}

// Stops at the first open puzzle: full, full, open, full gives 2.
void Collection::countFullPuzzles() {
    const auto open = std::ranges::find_if_not(puzzles, &CollectionPuzzle::isFull);
    currentPuzzle = static_cast<uint8_t>(std::min<ptrdiff_t>(open - puzzles.begin(), 0xFF));
}
