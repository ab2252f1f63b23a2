#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "quests/DailyQuest.h"

class LevelMarker;

enum class DAILY_QUEST_PANEL_STATE { ACTIVE, WAITING };

/// Hands out a quest a day from a configured level on: a few levels already won on the main map, each of which pays
/// one item when it is won again inside the day's window. Outside the window the map's panel counts down to the next.
///
/// The controller lives for the process whether or not its configuration could be read. A quest whose goals are all
/// full stays until its reward is taken, even past its day.
class DailyQuestController final {
public:
    static constexpr auto CONFIG_FILE = "config/config_daily_quest.json";
    /// Every second; carries the seconds left (int64_t) of the window or of the wait.
    static constexpr auto EVENT_COUNTDOWN = "daily_quest_dt";

    static DailyQuestController* getInstance() { return engine::singleton<DailyQuestController>(); }

    /// Reads the configuration and activates when the player has come far enough.
    void init();
    /// The level that unlocks daily quests.
    int getAvailableAfter() const { return availableAfter; }
    /// Whether that level is open to play on the main map.
    bool isReached() const;
    bool isActivated() const { return activated; }
    void activate();
    bool isInfoDue() const { return infoDue; }
    void activateInfo() { infoDue = true; }
    void showInfo();

    /// Replaces the quest by a new one for today, unless its reward is still owed. There may be no quest after it.
    void generate();
    DailyQuest* getCurrentQuest() const { return quest.get(); }
    const DailyQuestItemProto* getItemProto(int id) const;
    const DailyQuestProto* getQuestProto(int id) const;
    /// The name of what the current quest collects; empty without one.
    std::string getActiveItemName() const;

    /// Takes the passed main-map levels of these markers as the levels that a quest may pick.
    void updateLevels(const std::vector<LevelMarker*>& markers);
    void completeLevel(int level);
    void updateTimer(float dt);
    int64_t getSecondsLeft() const { return secondsLeft; }

    void setDailyQuestPanel(engine::Node* panel);
    DAILY_QUEST_PANEL_STATE getPanelState() const { return panelState; }
    void setStatePanel(DAILY_QUEST_PANEL_STATE state, bool force);
    void updatePanel();

    std::string serialize() const { return quest ? quest->serialize() : "{}"; }
    void updateServerSave(const std::string& text);
    /// Forgets everything, for the game's teardown.
    void removeInstance();

    /// Whether an icon at this marker would cover one of its neighbours on the main map.
    static bool checkIntersectionCloud(const LevelMarker& marker);

private:
    void parse(const engine::Json& config);
    void startListening();
    void loadSave();
    /// Makes a quest of the stored text; none when it is damaged or its reward can no longer be paid.
    std::unique_ptr<DailyQuest> restore(const std::string& text) const;
    void save() const;
    void startTimer();
    void refresh();
    void updateWaiting(int64_t now, int64_t local);
    std::vector<int> pickLevels(int count);

    int availableAfter = 0;
    int duration = 0;
    int startTime = 0;
    std::vector<DailyQuestProto> protos;
    std::vector<DailyQuestItemProto> items;
    std::vector<engine::WeakPtr<LevelMarker>> candidates;
    std::unique_ptr<DailyQuest> quest;
    bool activated = false;
    bool infoDue = false;
    int64_t generatedDay = -1;  ///< the day of the last `generate`, so that a day without a quest tries once

    engine::WeakPtr<engine::Node> panel;
    engine::WeakPtr<engine::ui::Button> button;
    engine::WeakPtr<engine::Timeline> panelTimeline;
    engine::WeakPtr<engine::ui::Text> timerText;
    DAILY_QUEST_PANEL_STATE panelState = DAILY_QUEST_PANEL_STATE::WAITING;
    int64_t secondsLeft = 0;
    engine::Timer timer;
    engine::Listener saveListener;
};
