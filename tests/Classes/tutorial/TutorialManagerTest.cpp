#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

TEST(TutorialManager, KeepsWhatASaveSaysWasSeenAndSkipsDamagedEntries) {
    TutorialManager tutorials;
    tutorials.deserialize(R"({"tutors": [{"name": "ball_swap_tutor", "showed": true}, {"name": 5, "showed": true}],
                              "old_tutors": [{"name": "step_3"}]})");
    tutorials.deserialize("not JSON");
    tutorials.setTutorFlagTmp(TutorialManager::TUTOR_PAYWALL, true);

    EXPECT_TRUE(tutorials.isTutorHasShowed("ball_swap_tutor"));
    EXPECT_EQ(tutorials.serialize(), R"({"tutors":[{"name":"ball_swap_tutor","showed":true}],)"
                                     R"("old_tutors":[{"name":"paywall","showed":true}]})");
}
