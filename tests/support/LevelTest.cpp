/*
 * Turns drawn rows into level JSON, stores it in the overlay as level 1 and plays it through
 * driver commands and raw touches. A shot goes through three stages: load charges the colour,
 * release touches the target's screen point, and shootAt steps until no shot is flying. Waiting
 * until the game is ready comes before each of the first two.
 */
#include "tests/support/LevelTest.h"

#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

// Reads the word from the left, so it must not be empty: Y15 gives colour 2 and type 15, and a
// word without a colour letter gets colour 0.
Json ballEntry(std::string_view word, int col, int row) {
    const size_t color = std::string_view("RBYGP").find(word.front());
    if (color != word.npos) word.remove_prefix(1);
    const size_t brace = word.find('{');
    Json ball = brace != word.npos ? Json::parse(word.substr(brace)).value() : Json::object();
    ball.set("color", color != word.npos ? color : 0);
    ball.set("type", parseInt(word));
    ball.set("pos", format("%i,%i", col, row));
    return ball;
}

}  // namespace

std::string LevelTest::levelText(const Rows& rows, std::string_view members) {
    Json level = Json::parse(R"({"mode": "classic", "stackSize": 20, "star1": 10, "star2": 5000, "star3": 9000,
                                 "octopuses": [], "has_bonus": []})")
                     .value();
    Json balls = Json::array();
    for (int row = 0; row < std::ssize(rows); ++row) {
        auto words = split(rows[row], ' ');
        // Extra spaces used to align a drawing leave empty words, which would push later cells
        // into wrong columns.
        std::erase(words, "");
        for (int col = 0; col < std::ssize(words); ++col) {
            if (words[col] != ".") balls.push(ballEntry(words[col], col, row));
        }
    }
    level.set("balls", balls);
    const Json overrides = Json::parse(members).value();
    // Applied last, so a member given by the test replaces a default, and even the drawn balls.
    for (const auto& [key, value] : overrides.members()) level.set(key, value);
    return Json::object({{"level", level}}).dump();
}

ShooterGame& LevelTest::open(const Rows& rows, std::string_view members) {
    overlay.write("levels/001.json", levelText(rows, members));
    run("level 1");
    return field();
}

ShooterGame& LevelTest::field() {
    if (ShooterGame* running = ShooterScene::getShooterGame()) return *running;
    throw DriveError("no level runs");
}

void LevelTest::restart() {
    ShooterScene::getSceneInstance()->gameRestart();
    run("wait 0.1; until ready");
}

void LevelTest::load(COLOR_BALLS color) {
    run("until ready");
    field().chargeColorBall(color);
    run("until ready");
}

void LevelTest::release(Cell target) {
    run("until ready");
    const Vec2 point = field().fieldToScreenPoint(target);
    input().touchBegan(point);
    input().touchEnded(point);
    if (!field().getFlyingShot()) throw DriveError("the cannon did not fire");
}

void LevelTest::shootAt(Cell target, COLOR_BALLS color) {
    load(color);
    release(target);
    game().until("the shot to end", [] { return !field().getFlyingShot(); });
}

const std::vector<Payload>& LevelTest::record(const std::string& event) {
    // Map references survive later insertions, so the listener and the caller can both keep this
    // one. Recording the same event twice adds a second listener, and each payload is then listed
    // twice.
    std::vector<Payload>& payloads = recorded[event];
    recorders.push_back(events().listen(event, [&payloads](const Event& sent) { payloads.push_back(sent); }));
    return payloads;
}
