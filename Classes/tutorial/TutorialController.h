#pragma once

#include <functional>
#include <map>
#include <string>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "tutorial/TutorialBase.h"

/// The scripted in-level tutorial and the one-off highlight of a button.
///
/// Both show panels of one layer, "res/tutorial/tutor_layer": "step_1" to "step_N" for the steps of the
/// configuration's "tutorial" list, and "step_focus" for the highlight. A panel holds its hand "anim_new", may hold a
/// "highlight" shape, which cuts a bright hole into a dark mask over the whole screen, and a "touchBlock", which
/// swallows the taps elsewhere. A step ends on a shot, on a lifted touch or on a tap of the button that it names; a
/// saved step, once done, is not shown again. The layer lives for the process and hangs on whatever shows it.
class TutorialController {
public:
    /// What `currGunAngle` answers while the player aims freely.
    static constexpr float kFreeAim = -1.0f;
    static constexpr const char* END_BY_SHOT = "shot";
    static constexpr const char* END_BY_DOWN = "down";
    static constexpr const char* END_BY_SKIP = "skip";
    static constexpr const char* FOCUS_PANEL = "step_focus";
    static constexpr const char* LAYER_PATH = "res/tutorial/tutor_layer";
    /// The most step panels that the layer may hold, besides "step_focus".
    static constexpr int kMaxSteps = 8;

    static TutorialController* getInstance();

    /// A step or the highlight is on show and waits for its end. A highlight whose popup has gone is not.
    bool isActive() const;
    /// The aim line's angle while a step forces it, else kFreeAim.
    float currGunAngle() const;
    const TutorStepData& getStep() const { return step; }
    engine::Node* getLayer() const { return layer.get(); }
    /// How many step panels the layer holds.
    int getStepCount() const { return stepCount; }
    /// The animation that moves a panel's hand "anim_new"; null for another node.
    engine::Timeline* getHandTimeline(const engine::Node* hand) const;

    /// What a pointer at a button leaves readable around it: the texts, counters, buttons and small pictures of the
    /// popup that it stands on or of the scene's bars, and in a level what is about the cannon, but the button and
    /// pictures that its hole shows; none while no pointer stands. Its hand keeps clear of all of them where it can,
    /// and always of the words: the texts and counters, and in a level the cannon's queue and the swap's arrow.
    std::vector<TutorialBase::Readable> pointerReadable() const;
    /// The pointer's hand, without its tap ring, where it stands and at every frame of its animation; none while no
    /// pointer stands.
    std::vector<engine::Rect> pointerHandPath() const;

    /// Starts the chain at that step on the holder, unless the step is saved and done.
    void showOnHolder(engine::Node* holder, int stepId);
    /// Hides the layer until the level starts; `resumeIfActive` shows it again.
    void waitForStart();
    void resumeIfActive();
    /// Each shot, and the end of a level.
    void obtainShot();
    /// The level scene is left.
    void reset();

    /// Whether the touch belongs to the tutorial.
    bool onTouchBegin(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& /*touch*/) {}
    void onTouchEnded(const engine::Touch& touch);

    /// A tap on the highlighted point presses the running scene's button of that name, or runs the callback. `point`
    /// is in the node's space, and so is `side`, the hole's width and height; 0 keeps the layout's.
    void showHighlight(engine::Node* node, engine::Vec2 point, const std::string& name);
    void showHighlight(engine::Node* node, engine::Vec2 point, const std::function<void()>& onTap, float side = 0);

    /// The tap handler of the layer's buttons and of the highlight's widgets.
    void itemClickEvent(const std::string& name);
    void itemClickFuncEvent(const std::function<void()>& callback);

private:
    void init();
    void setupClipper(engine::Node* panel);
    void seekLayoutButtons(engine::Node* node);
    void showStep(int id);
    void completeStep();
    void hideAllPanels();
    void attachTo(engine::Node* parent);
    void detach();
    void prepareHighlight(engine::Node* node, engine::Vec2 point, const std::string& endAct,
                          const engine::ui::Widget::ClickCallback& onTap, float side = 0);
    /// The highlight's hand hangs below its point, or, where that would hang off the screen or hide what is around
    /// the button, turns about a spot of the button, the least that keeps it all readable, and where the hand has
    /// no room for that, a smaller hand rests on the button.
    void standFocusHandClear();

    static constexpr int kNoStep = -1;

    engine::RefPtr<engine::Node> layer;
    int stepCount = 0;
    engine::Vec2 focusHandPlace;  ///< where the layout puts the highlight's hand
    std::map<const engine::Node*, engine::RefPtr<engine::Timeline>> handTimelines;  ///< of the panels' hands
    int touchedStep = kNoStep;  ///< the step on show when the finger went down
    bool active = false;
    TutorStepData step;
};
