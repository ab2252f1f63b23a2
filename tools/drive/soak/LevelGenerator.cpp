/*
 * Builds a random level as JSON text from the draws of a Chance. Cells are grown first and
 * collected in plain; special kinds then take cells out of it and write their own entries;
 * painting finally writes an entry for what is left and colours everything. A cell in plain
 * therefore has no bubble entry of its own yet, and the steps of generate depend on their order.
 * The goal comes last because a rescue level without kittens turns into a classic one on the way.
 */
#include "tools/drive/soak/LevelGenerator.h"

#include "shooter/field/LevelData.h"

using namespace engine;

namespace {

constexpr int kBossIds = 10;
constexpr Cell kBossCell{5, 4};
constexpr int kFewestShots = 6;

constexpr std::array kSpecialKinds{BALL_CHAMELEON,    BALL_EMPTY, BALL_FROZEN,    BALL_SCRATCHY, BALL_TESLA,
                                   BALL_GRAVITY,      BALL_BOMB,  BALL_LIGHTNING, BALL_ELECTRIC, BALL_GHOST,
                                   BALL_VULTURE_NEST, BALL_DIRTY, BALL_DIAMOND,   BALL_ICE_BLOCK};

// Kinds that findPlaceFor keeps away from the boss and out of the top row, where a bubble that
// stays could put the goal out of reach.
bool neverBursts(BALL_TYPE kind) {
    return kind == BALL_SCRATCHY || kind == BALL_TESLA || kind == BALL_GRAVITY || kind == BALL_ELECTRIC ||
           kind == BALL_VULTURE_NEST || kind == BALL_DIAMOND || kind == BALL_ICE_BLOCK;
}

std::string textOf(Cell cell) { return format("%i,%i", cell.col, cell.row); }

Json entryOf(BALL_TYPE kind, Cell cell) {
    return Json::object({{"type", static_cast<int>(kind)}, {"pos", textOf(cell)}});
}

class Generator {
public:
    explicit Generator(Chance& chance) : chance(chance) {}

    Json generate() {
        mode = chance.oneOf(std::array{LevelMode::Classic, LevelMode::Rescue, LevelMode::Boss});
        mode == LevelMode::Boss ? growAroundBoss() : growFromTop();
        // Kittens go before the special bubbles because the larger ones need several plain cells
        // side by side.
        if (mode == LevelMode::Rescue) addKittens();
        addSpecialBubbles();
        paint();
        describeGoal();

        Json octopuses = Json::array();
        for (int place = 0; place < LevelData::kOctopusPlaces; ++place) octopuses.push(chance.percent(30));
        level.set("octopuses", octopuses);
        // Between 6 and 12 shots.
        level.set("stackSize", chance.whole(kFewestShots, 2 * kFewestShots));
        // Gives thresholds of 100, 400 and 900.
        for (int star = 1; star <= 3; ++star) level.set(format("star%i", star), star * star * 100);
        level.set("balls", Json::array(std::move(entries)));
        return level;
    }

private:
    /// Spreads from the cells that are there already, so that everything hangs from them.
    void grow(std::vector<Cell> edge, int rings, int percentFilled) {
        // The edge is a copy, which matters because callers pass plain itself and the loop appends
        // to plain. Each round takes the old ring out and fills the emptied vector with the next
        // one.
        for (int ring = 0; ring < rings; ++ring) {
            for (const Cell inner : std::exchange(edge, {})) {
                for (const Cell cell : hex::neighbours(inner)) {
                    // The order counts. A cell is marked as tried before its chance is drawn, so a
                    // refused cell stays a hole instead of getting another draw from its next
                    // neighbour.
                    if (!hex::isInside(cell) || !tried.insert(cell).second || !chance.percent(percentFilled)) continue;
                    plain.push_back(edge.emplace_back(cell));
                }
            }
        }
    }

    void growFromTop() {
        // The top row is filled without gaps. With 5 rings the field can then reach down to row 5,
        // six rows in all.
        for (int col = 0; col < hex::kColumns; ++col) {
            tried.insert({col, 0});
            plain.push_back({col, 0});
        }
        // Now and then it is long enough to scroll.
        const int rows = chance.percent(15) ? chance.whole(9, 14) : chance.whole(3, 6);
        grow(plain, rows, chance.whole(60, 95));
    }

    void growAroundBoss() {
        tried.insert(kBossCell);
        entries.push_back(entryOf(BALL_BOSS, kBossCell));
        // The boss gets a closed ring first, then up to three looser ones. Its own cell is marked
        // as tried but never enters plain, so no other bubble can be put there.
        grow({kBossCell}, 1, 100);
        const int outerRings = chance.whole(0, 3);
        grow(plain, outerRings, chance.whole(60, 100));
    }

    bool isPlain(Cell cell) const { return std::ranges::count(plain, cell) > 0; }

    /// Turns a plain bubble into another kind. The entry is good until the next one is added.
    Json& convert(Cell cell, BALL_TYPE kind) {
        // Without this, paint would write a second bubble for the same cell.
        std::erase(plain, cell);
        return entries.emplace_back(entryOf(kind, cell));
    }

    void addKittens() {
        for (int tries = chance.whole(2, 6); tries > 0; --tries) {
            const Cell cell = chance.oneOf(plain);
            const int size = chance.whole(0, 2);
            const auto around = hex::neighbours(cell);
            // Size 0 takes one cell, size 1 adds two neighbours and size 2 adds the whole ring.
            std::vector<Cell> body{cell};
            if (size == 1) body.insert(body.end(), {around[1], around[2]});
            if (size == 2) body.insert(body.end(), around.begin(), around.end());
            // A kitten that does not fit costs its try, so there may be fewer than drawn. Since
            // the top row is refused, plain cannot run empty here.
            if (!std::ranges::all_of(body, [this](Cell part) { return part.row > 0 && isPlain(part); })) continue;
            // The whole body leaves plain, but one entry is written, for the middle cell.
            for (const Cell part : body) std::erase(plain, part);
            convert(cell, BALL_ANIMAL).set("params", size);
            ++kittens;
        }
        if (kittens == 0) mode = LevelMode::Classic;
    }

    bool standsBeforeGoal(Cell cell) const {
        return mode == LevelMode::Boss ? hex::areNeighbours(cell, kBossCell) : cell.row == 0;
    }

    std::optional<Cell> findPlaceFor(BALL_TYPE kind) {
        constexpr size_t kFewestPlain = 4;
        // Leaves some plain cells over, because paint needs two of them for its fixed colours.
        if (plain.size() <= kFewestPlain) return std::nullopt;
        // The later a cell has grown, the sooner a shot meets it.
        const int last = static_cast<int>(plain.size()) - 1;
        // With 41 plain cells the index comes from 20 to 40 in 60 percent of the cases, and from 0
        // to 40 otherwise. An unsuitable cell is not drawn again: the caller goes without.
        const Cell cell = plain[chance.whole(chance.percent(60) ? last / 2 : 0, last)];
        return neverBursts(kind) && standsBeforeGoal(cell) ? std::nullopt : std::optional(cell);
    }

    void addSpecialBubbles() {
        std::vector<BALL_TYPE> kinds;
        // A kind may be drawn more than once and is then more frequent in this level.
        for (int count = chance.whole(2, 10); count > 0; --count) kinds.push_back(chance.oneOf(kSpecialKinds));
        // The number of tries is fixed before cells are converted: 40 plain cells at 25 percent
        // make 10 tries.
        for (int count = static_cast<int>(plain.size()) * chance.whole(10, 50) / 100; count > 0; --count) {
            const BALL_TYPE kind = chance.oneOf(kinds);
            if (const auto cell = findPlaceFor(kind)) addSpecialBubble(kind, *cell);
        }
    }

    void addSpecialBubble(BALL_TYPE kind, Cell cell) {
        if (kind == BALL_ELECTRIC) return addElectricPair(cell);
        if (kind == BALL_VULTURE_NEST) return addNest(cell);
        Json& entry = convert(cell, kind);
        if (kind == BALL_TESLA || kind == BALL_GRAVITY) entry.set("params", chance.percent(50));
        if (kind == BALL_ICE_BLOCK) entry.set("max_count", chance.whole(0, 3));
    }

    void addElectricPair(Cell master) {
        const auto slave = findPlaceFor(BALL_ELECTRIC);
        // Both cells are settled before either is converted, so a failure leaves no half of a pair
        // behind.
        if (!slave || *slave == master) return;
        const int period = chance.whole(1, 3);
        convert(*slave, BALL_ELECTRIC).set("rnd", period);
        // The master comes second because its entry is still written to below; another convert in
        // between could move the array and leave the reference dangling.
        Json& entry = convert(master, BALL_ELECTRIC);
        entry.set("rnd", period);
        entry.set("params", textOf(*slave));
    }

    void addNest(Cell cell) {
        const Cell perch = chance.oneOf(hex::neighbours(cell));
        // The insertion stands last, so a refused perch uses up no number. The size of the set
        // then gives the pairs 1, 2, 3 and so on.
        if (perch.row == 0 || !isPlain(perch) || !perches.insert(perch).second) return;
        const int pair = static_cast<int>(perches.size());
        convert(cell, BALL_VULTURE_NEST).set("v_index", pair);
        // The perch stays in plain, so its cell also gets a bubble of its own beneath the vulture.
        Json& vulture = entries.emplace_back(entryOf(BALL_VULTURE, perch));
        vulture.set("v_index", pair);
        vulture.set("z_pos", 1);
    }

    /// Few colours make large groups, and with them chains of events.
    void paint() {
        // Added last, so that the two entries at the end, whose colours are set by hand below, are
        // plain bubbles.
        for (const Cell cell : plain) entries.push_back(entryOf(BALL_PLAIN, cell));
        // The weight comes first: two or three colours in 4 of 10 levels each, four colours or the
        // full set in 1 of 10 each.
        const int colors = chance.weighted<int>({{4, 2}, {4, 3}, {1, 4}, {1, kColorCount}});
        for (Json& entry : entries) entry.set("color", chance.whole(0, colors - 1));
        // Chameleons need two colours.
        entries.rbegin()[0].set("color", 0);
        entries.rbegin()[1].set("color", 1);
    }

    void describeGoal() {
        level.set("mode", mode == LevelMode::Classic ? "classic" : mode == LevelMode::Rescue ? "resque" : "boss");
        if (mode != LevelMode::Boss) {
            const int most = mode == LevelMode::Rescue ? kittens : hex::kColumns;
            // Asks for at least half, rounded up: with 5 kittens from 3 to 5, with a single one
            // exactly 1.
            level.set("condition", chance.whole((most + 1) / 2, most));
            return;
        }
        level.set("boss", Json::object({{"id", chance.whole(1, kBossIds)},
                                        {"attack", chance.whole(1, 3)},
                                        {"in_sphere", chance.percent(50) ? chance.whole(1, 3) : 0}}));
        if (chance.percent(20)) level.set("timer", chance.whole(5, 25));
        if (chance.percent(25)) level.set("rotation", chance.whole(-40, 40));
    }

    Chance& chance;
    LevelMode mode = LevelMode::Classic;
    Json level;
    Json::Array entries;
    std::set<Cell> tried;
    std::vector<Cell> plain;  // in the order of their growth
    std::set<Cell> perches;
    int kittens = 0;
};

}  // namespace

// A new Generator for each level, because its cells, entries and counts are never reset.
std::string generateLevel(Chance& chance) { return Json::object({{"level", Generator(chance).generate()}}).dump(); }
