/*
 * Checks the engine's basic building blocks: object lifetime, typed payloads, pattern formatting,
 * random draws and event dispatch. Each test builds what it needs in place and uses no fixture,
 * though the random generator and the event registry are reached through global functions and so
 * outlive a single test.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

TEST(Ownership, AnObjectLivesToTheEndOfTheFrameAndThenOnlyThroughItsOwners) {
    const WeakPtr<Node> unowned = Node::create();
    RefPtr<Node> owner = Node::create();
    const WeakPtr<Node> owned = owner;
    EXPECT_TRUE(unowned);

    // The frame's hold on both nodes ends here. The first has nothing else and dies; the second
    // lives on through `owner`.
    Ref::releaseFrameObjects();
    EXPECT_FALSE(unowned);
    EXPECT_TRUE(owned);

    owner.reset();
    EXPECT_FALSE(owned);
}

TEST(Payload, AnswersOnlyForWhatItHolds) {
    int counter = 7;
    EXPECT_EQ(Payload(3).valueOr(0), 3);
    EXPECT_EQ(Payload(3).get<float>(), nullptr);
    EXPECT_EQ(Payload(&counter).get<int>(), &counter);
    EXPECT_EQ(Payload().get<Node>(), nullptr);

    Layer* layer = Layer::create();
    EXPECT_EQ(Payload(layer).get<Node>(), layer);
    // The pointer goes in as a `Node*`, yet asking for `Layer` succeeds, so the answer follows the
    // object's real type.
    EXPECT_EQ(Payload(static_cast<Node*>(layer)).get<Layer>(), layer);
    EXPECT_EQ(Payload(layer).get<ui::Widget>(), nullptr);
}

TEST(Text, APatternFromDataConvertsOnlyWhatItWasGiven) {
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"%03i of %s", "007 of nine"}, {"100%% %d", "100% 7"}, {"%s %d", "%s 7"},
        {"%d %s %s", "7 nine %s"},     {"%n%d", "%n7"},        {"%99999999d", "%99999999d"},
        {"ends in %", "ends in %"},    {"%lld", "7"},
    };
    // Every pattern gets the integer 7 and the string "nine". A conversion that doesn't fit the
    // next argument is copied as text and uses nothing up: in "%s %d" the 7 is still there for %d,
    // giving "%s 7".
    for (const auto& c : cases) EXPECT_EQ(formatChecked(c.pattern, {int64_t{7}, std::string("nine")}), c.expected);
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndThe48BitSequenceIsTheCLibrarys) {
    const auto draws = [] {
        random::seed(42);
        return std::vector{random::range(0, 1000), random::range(0, 1000), static_cast<int>(random::next48())};
    };
    EXPECT_EQ(draws(), draws());
    srand48(42);
    // Two `range` draws come before `next48`, yet it equals the first `lrand48` after the same
    // seed, so `range` must not advance the 48-bit sequence.
    EXPECT_EQ(draws().back(), lrand48());
}

TEST(Events, RunByPriorityThenRegistrationAndNest) {
    std::vector<std::string> calls;
    const auto note = [&](const char* name) {
        return std::function<void()>([&calls, name] { calls.push_back(name); });
    };
    const Listener late = events().listen("outer", note("late"), 4);
    const Listener first = events().listen("outer", [] { events().dispatch("inner"); });
    const Listener second = events().listen("outer", note("second"));
    const Listener inner = events().listen("inner", note("inner"));
    // "inner" is noted before "second" because the nested dispatch finishes before the outer one
    // goes on. "late" was registered first, but its priority of 4 puts it last.
    events().dispatch("outer");
    EXPECT_THAT(calls, ElementsAre("inner", "second", "late"));
}

TEST(Events, DuringADispatchARemovedListenerIsSkippedAndAnAddedOneWaits) {
    int removedCalls = 0;
    int addedCalls = 0;
    Listener removed, added, remover;
    // The handles are declared beforehand so that this callback can reach them. It runs first,
    // drops a listener whose turn is still to come, adds another and then removes itself while
    // running.
    remover = events().listen("e", [&] {
        removed.reset();
        added = events().listen("e", [&] { ++addedCalls; });
        remover.reset();
    });
    removed = events().listen("e", [&] { ++removedCalls; });
    events().dispatch("e");
    EXPECT_EQ(addedCalls, 0);
    events().dispatch("e");
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(addedCalls, 1);
}
