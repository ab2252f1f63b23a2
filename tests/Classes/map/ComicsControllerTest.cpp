/*
 * Plays comic chapters, made up for a test or the story's own, by tapping the page, and looks at
 * the step shown and at the ending. start() puts the comics on the running scene and then starts a
 * chapter, whose callback adds to endings; that count shows both that a chapter has ended and that
 * it ended once.
 */
#include "app/GameScene.h"
#include "tests/Classes/map/MapTest.h"

using namespace engine;

namespace {

class Comics : public MapTest {
protected:
    void launchWith(const std::string& chapters) {
        overlay.write("chapters.xml", "<root>" + chapters + "</root>");
        launchToMenu();
    }

    void start(int chapter) {
        comics().showOnScene(GameScene::runningLayer());
        comics().startComixWithCallback(chapter, [this] { ++endings; });
    }

    void tapPage() { game().tap(Vec2(384, 600)); }
    static Node& part(const std::string& name) { return *comics().findNode(name); }

    int endings = 0;
};

TEST_F(Comics, ATapAStepAndTheCallbackOnce) {
    // Two chapters share the id 7, and the later, longer one is played: a chapter of one step
    // would have ended with the first tap.
    launchWith(R"(<chapter id="7"><step/></chapter><chapter id="7"><step/><step/><step/></chapter>)");
    start(7);
    tapPage();
    run("tap Button_skipComics");
    EXPECT_EQ(endings, 1);

    start(7);
    tapPage();
    tapPage();
    EXPECT_EQ(endings, 1);
    tapPage();
    EXPECT_EQ(endings, 2);
    EXPECT_EQ(comics().getParent(), nullptr);
    // Asked for another step after the end, it must not call back again.
    comics().nextComics();
    EXPECT_EQ(endings, 2);
}

TEST_F(Comics, AChapterThatDoesNotExistEndsAtOnce) {
    launchWith("");
    start(99);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(comics().getParent(), nullptr);
}

TEST_F(Comics, TheFirstLaunchGoesOnPastADamagedFile) {
    overlay.write("chapters.xml", R"(<root><chapter id="1"><step/><st)");
    run("until scene GameScene");
    takeProblems();
}

TEST_F(Comics, SilentCharactersDimAndAbsentOnesLeave) {
    launchWith(R"(<chapter id="1">
        <step><char1 img="miu_idle" text_id="comics_1_1"/><char2 text_id="" img="laska_idle"/></step>
        <step><char1 img="miu_idle" text_id=""/><char2 img="laska_sad" text_id=""/></step>
        <step><char2 img="laska_sad" text_id="comics_1_1"/></step></chapter>)");
    start(1);
    tapPage();  // before they have finished growing
    game().wait(0.7f);
    EXPECT_EQ(part("char_1_sprite").getColor(), (Color3B{128, 128, 128}));
    // The tap came while the character was still growing, yet it ends up at full size.
    EXPECT_EQ(part("char_1_sprite").getScale(), 1);
    EXPECT_EQ(part("char_2_sprite").getColor(), kWhite);
    EXPECT_FALSE(part("text_bubble1/balloon").isVisible());

    tapPage();
    game().wait(0.5f);
    EXPECT_EQ(part("char_1_sprite").getOpacity(), 0);
    EXPECT_TRUE(part("text_bubble2/balloon").isVisible());
}

TEST_F(Comics, EveryChapterOfTheStoryHasItsPicturesAndTextsThatFit) {
    launchToMenu();
    for (int chapter = 1; chapter <= 13; ++chapter) {
        start(chapter);
        EXPECT_TRUE(comics().isPlaying()) << chapter;
        // Tapping on until the chapter ends brings up each step, and its labels are measured
        // before the next tap.
        for (; comics().isPlaying(); tapPage()) {
            comics().walk([](Node& node) {
                if (const auto* label = dynamic_cast<Label*>(&node)) {
                    EXPECT_FALSE(label->overflows()) << label->getString();
                }
            });
        }
    }
}

}  // namespace
