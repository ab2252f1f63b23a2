#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tutorial/TutorCondition.h"
#include "tutorial/TutorNotify.h"
#include "tutorial/TutorialHighlight.h"

/// A tutorial screen: what decides when it is shown (name, triggers, conditions, once, save) and the life cycle that
/// every screen shares. Its visual parts exist only while it is shown: built by `loadTutor` on the first show after a
/// hide, torn down by `releaseTutor` on every hide. The tutorial manager owns every screen for the process.
class TutorialBase : public engine::Node {
public:
    /// The flags of a kind of screen, set by its `create` after the name.
    struct Traits {
        bool once = false;
        bool save = false;
        unsigned state = 0;
        bool needUpdate = false;
    };

    const std::string& getName() const { return name; }

    /// Builds the screen when needed, lays its `state` on the game and hangs it on the holder. Subclasses call it
    /// first, then place their holes, cursor and texts.
    virtual void showTutor(engine::Node* holder);
    /// Called by the manager just before `hideTutor` when the tutorial closes normally.
    virtual void logComplete() {}
    /// Tears the screen down, lifts its `state`, marks it shown and stores that when it is once and saved.
    virtual void hideTutor();
    /// Offered every notification while the screen is current; otherwise whether a trigger accepts the notification.
    virtual bool onTutorNotify(const TutorNotify& notify);
    /// Whether every condition holds, asked in order and stopping at the first that does not.
    virtual bool checkTutorCondition() const;

    void addTrigger(std::unique_ptr<TutorNotify> trigger) { triggers.push_back(std::move(trigger)); }
    void addCondition(TutorConditionPtr condition) { conditions.push_back(std::move(condition)); }

    bool isActive() const { return active; }
    /// Shown, and something of it is seen: it does not wait unseen for its moment.
    bool isOnScreen() const;
    bool isLoaded() const { return loaded; }
    bool isShowed() const { return showed; }
    void setShowed(bool value) { showed = value; }
    bool isOnce() const { return once; }
    bool isSave() const { return save; }
    unsigned getState() const { return state; }
    bool isNeedUpdate() const { return needUpdate; }
    TutorialHighlight* getHighlight() const { return highlight.get(); }

    /// The card of words on show, or null; its box is `drawnBox` of it.
    const engine::Node* getCard() const { return textPanel && textPanel->isVisibleInTree() ? textPanel : nullptr; }
    /// The pointing hands on show, without their tap rings.
    std::vector<const engine::Node*> getHands() const;
    /// What the card and the hands keep clear of besides the holes: nodes lifted above the darkness and what must
    /// stay readable beside the target.
    virtual std::vector<const engine::Node*> keptClear() const { return {}; }

    /// Something on screen that the card and the hands leave readable, by name and box in the world.
    struct Readable {
        std::string name;
        engine::Rect box;
        bool cardOnly = false;  ///< a hand may point among it: the cannon, the aim, the bubbles, the lines
        bool words = false;     ///< a text or counter, which a hand leaves readable even inside the hole it points at
    };
    /// All that the screen must leave readable: `keptClear`, its own lines and the places they join, and every text,
    /// button and small picture of the popup on top (or, with none, of the scene's bars; in a level also the cannon,
    /// the aim's dots, the goal's row and `readableAtCannon`), save the buttons and pictures that show whole through a
    /// hole; one that a hole shows in part, a hand may point at, and the card keeps clear of.
    std::vector<Readable> readable() const;
    /// What the screen's surroundings show: every text, button and small picture of the popup on top, or, with none,
    /// of the scene's bars, and in a level the cannon, the aim's dots, the goal's row and `readableAtCannon`; nothing
    /// of `skip`.
    static std::vector<Readable> readableOnScreen(const engine::Node* skip);
    /// What a level's bars and field show, as `readableOnScreen` with no popup in front, whatever popup stands; none
    /// outside a level.
    static std::vector<Readable> readableInLevel(const engine::Node* skip);
    /// What a level shows about its cannon, whatever popup stands: the barrels' scores, the shots' counter on its
    /// plaque, the bubbles waiting after the one in the cannon and the swap's arrow; none outside a level.
    static std::vector<Readable> readableAtCannon();
    /// Where a card's middle belongs: on the popup in front or the top bar above it, which are lit; with no popup,
    /// the screen.
    static engine::Rect cardRoom();
    /// Each shown hand's boxes at every frame of the animation that it plays, the frame on show first.
    std::vector<std::vector<engine::Rect>> handPaths() const;

    /// Puts every direct "lbl_" text child's text, its localisation key, through the multi-line localisation.
    static void localizeTextPanel(engine::Node* panel);
    /// Lays a line node (anchored at its left end, its length along x) from the 10 % to the 90 % point of a segment.
    static void updateLineTransform(engine::Node* line, engine::Vec2 from, engine::Vec2 to);
    /// The turn, in degrees, of a line from `start` to `end` before the quarter turn that lays x along it: 0 straight
    /// up, between 360 and 540 towards the right, between 0 and -180 towards the left; 0 for points at most 1 apart.
    static float lineAngle(engine::Vec2 start, engine::Vec2 end);

protected:
    TutorialBase(std::string name, Traits traits);

    virtual void loadTutor() = 0;
    virtual void releaseTutor() = 0;

    /// The common steps of the screen pattern: the highlight, the layout with its timeline, the cursor (by node name;
    /// none for an empty name) with the cursor timeline, the darkness, the text panel where the layout has one, and
    /// the touch panel wired to `onClose`, or the touch block that swallows every tap, where the layout has them.
    void loadPattern(const std::string& layoutPath, const std::string& cursorName);
    /// Runs the timeline of the pointing hand, "res/tutorial/tutor_cursore", on a cursor node.
    static engine::Timeline* runCursorTimeline(engine::Node* cursor);
    /// The common part of `releaseTutor`.
    void releasePattern();
    /// Loops one of the cursor timeline's clips, "show" or "tap".
    void playCursor(const std::string& clip);
    /// Moves a hole sprite onto a point given in world space and cuts it into the highlight.
    void pokeHoleAt(engine::Node* hole, engine::Vec2 world);
    /// Once the holes are cut and the hand points: turns, slides or shrinks a hand that would leave the screen or
    /// cover what is kept clear (where it cannot help covering something, a picture rather than words), then moves the
    /// card, where its layout's spot hides something, to the nearest spot on screen that hides neither a hole, nor what
    /// is kept clear, nor a hand.
    void standClear();
    /// The screen's pointing hands; the knot screen has two.
    virtual std::vector<engine::Node*> hands() const { return {cursor}; }
    /// The animation that moves a hand.
    virtual engine::Timeline* handTimeline(const engine::Node* hand) const {
        return hand == cursor ? cursorTimeline.get() : nullptr;
    }
    /// The hand's boxes, its tap ring left out, where it stands now and at every frame of its animation.
    std::vector<engine::Rect> handFrames(engine::Node& hand) const;
    /// The hand alone, without its tap ring, where it stands now.
    static engine::Rect handBox(const engine::Node& cursor);
    /// The close handler of a timed screen: hides the current tutorial once `elapsed` reaches the threshold.
    void closeAfter(float threshold);
    /// What a tap on the touch panel (or, where a screen says so, the touch block) does.
    virtual void onClose() {}
    /// Adds the frame's time to `elapsed`; screens that need more per frame call it first.
    void update(float dt) override { elapsed += dt; }

    bool loaded = false;
    float elapsed = 0;
    engine::RefPtr<TutorialHighlight> highlight;
    engine::RefPtr<engine::Node> layout;
    engine::Node* cursor = nullptr;
    engine::RefPtr<engine::Timeline> cursorTimeline;
    engine::Node* darkness = nullptr;
    engine::Node* textPanel = nullptr;
    engine::ui::Widget* touchPanel = nullptr;
    engine::ui::Widget* touchBlock = nullptr;

private:
    void standHandClear(engine::Node& hand, const engine::Rect& target, const std::vector<engine::Rect>& words,
                        const std::vector<engine::Rect>& pictures, const engine::Rect& screen);

    std::string name;
    std::vector<std::unique_ptr<TutorNotify>> triggers;
    std::vector<TutorConditionPtr> conditions;
    bool active = false;
    bool showed = false;
    bool once;
    bool save;
    unsigned state;
    bool needUpdate;
};
