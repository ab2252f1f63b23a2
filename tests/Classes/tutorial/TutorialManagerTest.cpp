#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

TEST(TutorialManager, KeepsTheTemporaryFlagsOfASaveAndSkipsDamagedEntries) {
    TutorialManager tutorials;
    tutorials.deserialize(R"({"old_tutors": [{"name": "step_3"}, {"name": 5, "showed": true}]})");
    tutorials.deserialize("not JSON");
    tutorials.setTutorFlagTmp(TutorialManager::TUTOR_PAYWALL, true);

    EXPECT_TRUE(tutorials.getTutorFlagTmp(TutorialManager::TUTOR_PAYWALL));
    EXPECT_FALSE(tutorials.getTutorFlagTmp("step_3"));
    EXPECT_EQ(tutorials.serialize(), R"({"tutors":[],"old_tutors":[{"name":"paywall","showed":true}]})");
}
