// Opens whatever is registered, so that a new popup is covered without a line here.
#include <regex>

#include "Window/LessonWindows.h"
#include "Window/WindowController.h"
#include "Window/WindowRegistry.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"
#include "tools/drive/ShowCommands.h"

using namespace engine;

namespace {

class EveryPopupTest : public LevelTest, public testing::WithParamInterface<Size> {
protected:
    EveryPopupTest() { options.size = GetParam(); }

    // Its tutorials are skipped: the intros close over a field that is not the first level's.
    void openLevel() {
        open({"R B Y G P R B Y G P R"}, R"({"condition": 11})");
        PlayerData::getInstance()->getLevel(1, "")->info_popup = true;
    }

    void expectReadable(const std::string& id, const Payload& userData, const std::string& name) {
        SCOPED_TRACE(name);
        const Window* announced = nullptr;
        const Listener shown = events().listen(Window::EVENT_SHOW_DONE, [&](const Event& event) {
            if (!announced) announced = event.get<Window>();
        });
        Window* popup = WindowController::create(id, false, userData);
        if (!popup) return;  // one that is never offered
        game().untilPopup(id);
        game().wait(0.5f);
        // What waits for a popup to stand, a lesson over its parts say, hears of it.
        EXPECT_EQ(announced, popup);

        int texts = 0;
        popup->walk([&](Node& node) {
            const auto* label = dynamic_cast<Label*>(&node);
            if (!label || !label->isVisibleInTree() || label->getString().empty()) return;
            ++texts;
            expectReadable(*label);
        });
        EXPECT_GT(texts, 0);
        // Each control takes touches over a fingertip's square around its centre.
        const Json small = Driver::smallTouchTargets(80);
        EXPECT_EQ(small.size(), 0u) << small.dump();
        EXPECT_THAT(takeProblems(), testing::IsEmpty());
    }

    static void expectReadable(const Label& label) {
        static const std::regex kKeyOrFormat(R"(\w_\w|%[sdi]|\\n)");
        const std::string& text = label.getString();
        EXPECT_FALSE(std::regex_search(text, kKeyOrFormat)) << text;
        EXPECT_FALSE(label.overflows()) << text;

        const Rect screen({}, director().getVisibleSize());
        for (const Vec2 corner : {Vec2(), label.getContentSize().center() * 2}) {
            EXPECT_TRUE(screen.contains(label.convertToWorldSpace(corner))) << text;
        }
        expectOnParchment(label);
    }

    /// A text that stands on a popup's parchment lies on it whole: the wooden frame around it is no place for words.
    static void expectOnParchment(const Label& label) {
        // The parchment ends this far inside the frame's picture.
        constexpr float kWood = 50;
        const Node* frame = nullptr;
        for (const Node* holder = label.getParent(); holder && !frame; holder = holder->getParent())
            frame = holder->getChildByName("frame");
        if (!frame) return;
        const Rect box = drawnBox(*frame);
        const float wood = kWood * frame->getNodeToWorldTransform().scale();
        const Rect parchment(box.minX() + wood, box.minY() + wood, box.size.width - 2 * wood,
                             box.size.height - 2 * wood);
        const Rect ink = drawnBox(label);
        if (!parchment.contains(ink.center())) return;  // the title on the ribbon
        EXPECT_TRUE(parchment.contains(ink.origin) && parchment.contains({ink.maxX(), ink.maxY()}))
            << label.getString() << " at " << ink.minX() << ".." << ink.maxX() << " x " << ink.minY() << ".."
            << ink.maxY() << " runs off the parchment " << parchment.minX() << ".." << parchment.maxX() << " x "
            << parchment.minY() << ".." << parchment.maxY();
    }

    /// Presses "back" through whatever follows, as an impatient player would.
    void backOut() {
        game().until("the popups to go", [this] {
            if (GameController::getInstance()->isSwitching()) return false;
            if (WindowController::isEmpty()) return true;
            game().back();
            return false;
        });
    }

    void expectInputToWork() {
        if (GameController::isCurrent(SCENE_TYPE::LEVEL)) {
            EXPECT_EQ(run("shoot 90; state")["level"]["shotsLeft"].asInt(), 19);
            restart();
        } else {
            run("tap label_1; until popup level_pop");
            run("level 1");
        }
    }
};

TEST_P(EveryPopupTest, IsReadableAndGivesInputBack) {
    openLevel();
    for (const auto& [id, factory] : windowFactories()) {
        SCOPED_TRACE(id);
        PlayerInventory::addRes(InventoryResourceType::Lives, 1, false, false);
        // Offline, so that the connecting notice ends in a failure and leaves the later popups as they were.
        Environment::get().setOnline(id != "fb_connecting");
        expectReadable(id, sampleUserData(id), id);
        backOut();
        expectInputToWork();
    }
}

TEST_P(EveryPopupTest, EveryIntroAndRewardIsReadable) {
    openLevel();
    EXPECT_EQ(WindowLevelIntro::getLayouts().size(), 33u);
    EXPECT_EQ(WindowLevelReward::getLayouts().size(), 11u);
    for (const auto& [name, layout] : WindowLevelIntro::getLayouts()) {
        expectReadable("popup_level_intro", LevelData{.number = 1, .infoPopup = name}, name);
        run("tap Button_closePopUp; until clear");
    }
    for (const auto& [name, layout] : WindowLevelReward::getLayouts()) {
        // With a gift's usual items, whose counts must read too.
        const LevelData gift{.number = 1, .rewardPopup = name, .rewards = {{"booster_2", 3}, {"coins", 20}}};
        expectReadable("popup_level_reward", gift, name);
        run("tap Button_closePopUp; until clear; until scene GlobalMapScene");
    }
}

// What the contact sheets photograph: each intro and gift that the driver is asked for by name shows under that name,
// also a gift named like an intro.
TEST_F(LevelTest, TheDriversSampleOfALessonIsThatLesson) {
    open({"R B Y G P R B Y G P R"}, R"({"condition": 11})");
    PlayerData::getInstance()->getLevel(1, "")->info_popup = true;
    for (const auto& [id, layouts] : {std::pair("popup_level_intro", &WindowLevelIntro::getLayouts()),
                                      std::pair("popup_level_reward", &WindowLevelReward::getLayouts())}) {
        for (const auto& [name, layout] : *layouts) {
            if (!ShooterScene::getShooterGame()) open({"R B Y G P R B Y G P R"}, R"({"condition": 11})");
            run(format("popup %s %s; until popup %s", id, name.c_str(), id));
            EXPECT_TRUE(WindowController::getWindow(id)->findNode(name)) << id << " " << name;
            run("dismiss; wait 2");
        }
    }
}

const char* const kScreenNames[] = {"Tablet", "Phone", "TallPhone"};

INSTANTIATE_TEST_SUITE_P(Screens, EveryPopupTest, testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)),
                         [](const auto& screen) { return std::string(kScreenNames[screen.index]); });

}  // namespace
