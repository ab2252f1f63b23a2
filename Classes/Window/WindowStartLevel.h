#pragma once

#include <optional>
#include <vector>

#include "Window/BoosterList.h"
#include "Window/StartLevelBoosters.h"
#include "Window/Window.h"

class LevelMarker;

/// The popup between a level's marker, which is its user data, and the level: goal, stars, friends and boosters.
///
/// It spends nothing. Over the map, "play" switches to the level; over a level that has ended it starts that again in
/// place, and closing it there leads to the map. It takes no input while another popup shows above it.
class WindowStartLevel final : public Window {
public:
    static WindowStartLevel* getInstance() { return keptInstance<WindowStartLevel>(); }
    /// True from the tap on "play" until the level scene is entered; the map ignores taps meanwhile.
    static bool isLevelStarted() { return levelStarted; }
    static void setIsStartedLevel(bool started) { levelStarted = started; }

    explicit WindowStartLevel(bool showAtOnce);

    void update() override;
    bool animationHide() override { return !isCovered() && Window::animationHide(); }

    StartLevelBoosterSlot* findBoosterSlot(int number) const;
    static void showBuyBooster(StartLevelBoosterSlot* slot);

    // For the tutorials. Positions are in the world.
    engine::Vec2 getBoosterPiranhaBtnPos() const { return centreOf("Button_booster4"); }
    engine::Vec2 getPlayLevelBtnPos() const { return centreOf("Button_playLevel"); }
    void fakeClickOnBoosterPiranhaBtn() { callFunction("booster4"); }
    void fakeClickOnPlayLevelBtn() { callFunction("playLevel"); }
    /// Another popup shows above it.
    bool isCovered() const;

private:
    const LevelMarker* marker() const;
    int level() const;
    engine::Vec2 centreOf(std::string_view name) const;

    void build() override;
    void onShow() override;
    void onShown() override;
    void onShowAnimationEnd() override;
    void onClose() override;

    void updateGoal();
    /// A boss level shows its own boss as its goal.
    void showBossOfLevel();
    void updateBoosters();
    void updateDailyQuest();
    void onInventoryChanged();

    void chooseBooster(StartLevelBoosterSlot* slot);
    void playLevel();
    std::vector<BOOSTERS> getArmedBoosters() const;
    void enterLevel() const;
    void restartLevel() const;

    static inline bool levelStarted = false;

    std::optional<BoosterList> list;
    std::vector<engine::RefPtr<StartLevelBoosterSlot>> slots;
    std::optional<BoosterPiranha> piranha;
    StartLevelBoosterSlot* tutorialSlot = nullptr;  // the booster that this level introduces
    bool playChosen = false;
    engine::Listener inventoryListener;
};
