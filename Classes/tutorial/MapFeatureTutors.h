#pragma once

#include "tutorial/PatternTutor.h"
#include "tutorial/TutorialManager.h"

class GlobalMap;

// The screens that introduce the meta-game the first time it opens: the quests and collections buttons of the map and
// their popups, the first fair on the map and the combo event in a level. None closes on a delay but the collections
// progress; the popups' screens wait for the popup's show animation before they point at anything.

/// A map feature screen: one layout in the common pattern, its hand "cursore", and one target.
class MapFeatureTutor : public PatternTutor {
protected:
    MapFeatureTutor(std::string name, Traits traits, std::string layoutPath, float closeDelay = 0)
        : PatternTutor(std::move(name), traits, std::move(layoutPath), "cursore", closeDelay) {}

    /// The hole onto a point in world space, cut into the darkness; the hand there (moved by `cursorShift`), and the
    /// text panel and a touch panel that is not full screen with it.
    void placeTarget(engine::Vec2 world, engine::Vec2 cursorShift = {});
};

/// A screen over a button of the map's HUD whose tap presses that button.
class MapButtonTutor : public MapFeatureTutor {
public:
    explicit MapButtonTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    /// What a tap on the touch panel does: hides the screen, then opens the button's popup.
    void clickOnAchieveBtn();

protected:
    void onClose() override { clickOnAchieveBtn(); }
    /// Where the button stands, in world space.
    virtual engine::Vec2 target(const GlobalMap& map) const = 0;
    virtual void press(GlobalMap& map) const = 0;
};

/// The map's quests button, the first time the quests are open.
class AchieveBtnTutor final : public MapButtonTutor {
public:
    static AchieveBtnTutor* create(std::string name);
    using MapButtonTutor::MapButtonTutor;

protected:
    engine::Vec2 target(const GlobalMap& map) const override;
    void press(GlobalMap& map) const override;
};

/// The map's collections button, the first time the collections are open.
class CollectionsBtnTutor final : public MapButtonTutor {
public:
    static CollectionsBtnTutor* create(std::string name);
    using MapButtonTutor::MapButtonTutor;

protected:
    engine::Vec2 target(const GlobalMap& map) const override;
    void press(GlobalMap& map) const override;
};

/// A screen over a popup: first only the darkness while the popup flies in, then, at the first
/// "window_show_animation_done", the hole, hand and words over the popup's part that it names.
class PopupStepTutor : public MapFeatureTutor {
public:
    /// Whether the second step has run; no tap counts before.
    bool isReady() const { return ready; }
    void onWindowAnimationDone(const engine::Event& event);
    virtual void showSecondStep() = 0;

protected:
    using MapFeatureTutor::MapFeatureTutor;
    void loadTutor() override;
    void releaseTutor() override;
    /// Hides the hand and the words until the second step.
    void showTutor(engine::Node* holder) override;
    /// A tap closes the screen once the second step has run.
    void onClose() override;
    /// The second step over a point in world space: the hole, and the hand (moved by `cursorShift`) and words there.
    void pointAt(engine::Vec2 world, engine::Vec2 cursorShift = {});

    bool ready = false;

private:
    engine::Listener listener;
    bool waiting = false;
};

/// The quests popup opened with no finished quest: its first goal slot.
class QuestsPopupTutor final : public PopupStepTutor {
public:
    static QuestsPopupTutor* create(std::string name);
    explicit QuestsPopupTutor(std::string name);
    void showSecondStep() override;
    std::vector<const engine::Node*> keptClear() const override;
};

/// The quests popup opened with a finished quest: that quest's chest, whose tap collects it.
class QuestsCompletePopupTutor final : public PopupStepTutor {
public:
    static QuestsCompletePopupTutor* create(std::string name);
    explicit QuestsCompletePopupTutor(std::string name);
    void showSecondStep() override;
    void clickOnChest();
    /// Retires the plain quests screen too, which the player needs no more.
    void hideTutor() override;
    std::vector<const engine::Node*> keptClear() const override;

protected:
    void onClose() override { clickOnChest(); }
};

/// The collections popup's stars; its close starts the progress screen.
class CollectionsPopupStarsTutor final : public PopupStepTutor {
public:
    static CollectionsPopupStarsTutor* create(std::string name);
    explicit CollectionsPopupStarsTutor(std::string name);
    void showSecondStep() override;
    std::vector<const engine::Node*> keptClear() const override;
};

/// The collections popup's progress, after its stars; a tap closes it 1.5 s after it shows.
class CollectionsPopupProgressTutor final : public MapFeatureTutor {
public:
    static constexpr float kCloseDelay = 1.5f;

    static CollectionsPopupProgressTutor* create(std::string name);
    explicit CollectionsPopupProgressTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    std::vector<const engine::Node*> keptClear() const override;
};

/// The first fair panel of the map that is visible, the first time a fair runs after one has been passed. A panel
/// that is still sliding in gets its hole and hand once it stands.
class StartFairTutor final : public MapFeatureTutor {
public:
    static StartFairTutor* create(std::string name);
    explicit StartFairTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void clickOnTouchPanel() { onClose(); }
    /// The panel's countdown, which the hand that points at the panel leaves readable.
    std::vector<const engine::Node*> keptClear() const override;

protected:
    void onClose() override;
    void releaseTutor() override;
    void update(float dt) override;

private:
    /// Places the target once the panel stands; true when there is nothing more to wait for.
    bool placeOnPanel();
};

/// The combo event in a level: no layout of its own, it opens the event's info popup, whose close hides it.
class ComboEventTutor final : public TutorialBase {
public:
    static ComboEventTutor* create(std::string name);
    explicit ComboEventTutor(std::string name);
    void showTutor(engine::Node* holder) override;

protected:
    void loadTutor() override { loaded = true; }
    void releaseTutor() override { loaded = false; }
};

/// The swap of a booster bullet in the cannon. The game does not register it, so it never shows.
class BulletSwapTutor final : public TutorialBase {
public:
    static BulletSwapTutor* create(std::string name);
    explicit BulletSwapTutor(std::string name) : TutorialBase(std::move(name), {}) {}

protected:
    void loadTutor() override { loaded = true; }
    void releaseTutor() override { loaded = false; }
};
