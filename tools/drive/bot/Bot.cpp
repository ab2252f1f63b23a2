/*
 * Picks a shot by trying the openings it notices on copies of the field and scoring what each
 * would do. choose builds one AimFan, tryShots scores every noticed opening with each allowed
 * ball, and the best few are scored again with the shot that could follow. The random generator is
 * used only in notices, so the same game state and generator state give the same plan.
 */
#include "tools/drive/bot/Bot.h"

#include "shooter/field/ShooterGame.h"
#include "tools/drive/bot/AimFan.h"
#include "tools/drive/bot/FieldModel.h"

namespace bot {
namespace {

constexpr float kFineAim = 0.5f;
constexpr float kRoughAim = 1.5f;
constexpr float kNarrowestOpening = 1.0f;
constexpr size_t kShotsToThinkThrough = 6;
constexpr float kTrustInNextShot = 0.6f;
// Far above what bubbles usually score, so that choose can tell a win by the value alone.
constexpr float kWin = 1000;
// An opening this many degrees wide is as plain as they get; even so it is overlooked now and then.
constexpr float kPlainOpening = 5;
constexpr float kAttention = 0.85f;
constexpr float kAttentionPerRicochet = 0.35f;

struct Candidate {
    Plan plan;
    FieldModel after;
    float value;
};

/// In bubbles.
float valueOf(const FieldModel::Outcome& outcome) {
    if (outcome.wins) return kWin;
    if (outcome.wasted) return -1;
    const bool makesPair = outcome.group == ShooterGame::kMinGroup - 1;
    return static_cast<float>(outcome.burst + 1.2 * outcome.fallen + 6 * outcome.goals + 1.2 * outcome.uncovered +
                              1.5 * makesPair - 0.4 * outcome.crowding);
}

/// Decides between shots that do the same.
float easeOf(const AimFan::Opening& opening, int place) {
    // Width adds at most 0.2, and each ricochet or later place costs 0.15: a width of 6 with one
    // ricochet from place 0 gives 0.05.
    return 0.05f * std::min(opening.width, 4.0f) - 0.15f * static_cast<float>(opening.ricochets + place);
}

bool notices(const AimFan::Opening& opening, std::minstd_rand& chance) {
    if (opening.width < kNarrowestOpening) return false;
    const double plainness = std::min(opening.width / kPlainOpening, 1.0f);
    // For example, 2.5 degrees wide with one ricochet: 0.85 * 0.5 * 0.35, or about 0.15.
    return std::bernoulli_distribution(kAttention * plainness *
                                       std::pow(kAttentionPerRicochet, opening.ricochets))(chance);
}

std::vector<Candidate> tryShots(const ShooterGame& game, const AimFan& fan, int places, std::minstd_rand& chance) {
    const FieldModel field(game);
    std::vector<Candidate> candidates;
    for (const AimFan::Opening& opening : fan.openings(field, kFineAim)) {
        // One draw per opening: what is overlooked is overlooked for every ball.
        if (!notices(opening, chance)) continue;
        for (int place = 0; place < places; ++place) {
            FieldModel after = field;
            const auto outcome = after.play(opening.cell, game.getBulletByIndex(place));
            candidates.push_back({{place, opening.degrees, outcome.burst > 0 || outcome.wins},
                                  std::move(after),
                                  valueOf(outcome) + easeOf(opening, place)});
        }
    }
    return candidates;
}

float bestValue(const FieldModel& field, const AimFan& fan, BulletData shot) {
    // Starting at zero means that a poor follow-up never counts against the first shot.
    float best = 0;
    for (const AimFan::Opening& opening : fan.openings(field, kRoughAim)) {
        best = std::max(best, valueOf(FieldModel(field).play(opening.cell, shot)));
    }
    return best;
}

}  // namespace

Plan choose(const ShooterGame& game, int places, std::minstd_rand& chance) {
    const AimFan fan(game);
    std::vector<Candidate> candidates = tryShots(game, fan, places, chance);
    if (candidates.empty()) return {};
    std::ranges::stable_sort(candidates, std::greater(), &Candidate::value);

    const auto shortlist = std::span(candidates).first(std::min(candidates.size(), kShotsToThinkThrough));
    for (Candidate& candidate : shortlist) {
        // Firing place 0 leaves the ball of place 1 for the next shot; firing another leaves that
        // of place 0.
        const BulletData next = game.getBulletByIndex(candidate.plan.place == 0 ? 1 : 0);
        // Tested before the follow-up is added, since a win one shot later adds 600 and would look
        // like a win now.
        if (candidate.value > kWin / 2) return candidate.plan;
        if (next.exists()) candidate.value += kTrustInNextShot * bestValue(candidate.after, fan, next);
    }
    return std::ranges::max_element(shortlist, {}, &Candidate::value)->plan;
}

}  // namespace bot
