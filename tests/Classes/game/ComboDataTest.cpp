/*
 * Checks how ComboData counts runs of hits and when it flags a new combo.
 */
#include "game/events/ComboData.h"

#include <gtest/gtest.h>

TEST(ComboData, EveryMatchFromTheThirdInARowIsACombo) {
    ComboData combos;
    for (const char shot : std::string_view("xx-xxxx-xx")) shot == 'x' ? combos.inc() : combos.reset();
    // Only the run of four counts, with its third and fourth hits.
    EXPECT_EQ(combos.getCount(), 2);
    EXPECT_FALSE(combos.newCombo);
    combos.inc();
    EXPECT_TRUE(combos.newCombo);
}
