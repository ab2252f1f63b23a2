#pragma once

#include <string>
#include <utility>

enum class TutorNotifyType {
    TutorMsgHide = 0,
    SceneEnter = 1,
    SceneExit = 2,
    InfoPopupClose = 3,
    StartLevelPopupShow = 4,
    QuestsPopupShow = 5,
    CollectionsPopupShow = 6,
    SphereBossLostArmor = 6,  // told apart from the collections popup by the scene in which it is sent
    PlayOn = 8,
    FairStarted = 9,
    FairUpdated = 10,
    ComboEventIncrement = 11,
};

/// A moment of the game at which a tutorial may be due. Senders hand a temporary to `TutorialManager::onTutorNotify`;
/// a tutorial's triggers are notifications of the same kinds, each accepting the ones that `check` lets through.
class TutorNotify {
public:
    virtual ~TutorNotify() = default;
    virtual TutorNotifyType getType() const = 0;
    /// Whether a notification of the same type, as sent, matches this one as a trigger.
    virtual bool check(const TutorNotify& /*other*/) const { return true; }
};

/// A notification that says nothing but its type.
template <TutorNotifyType Type>
class TutorSignal : public TutorNotify {
public:
    static constexpr TutorNotifyType kType = Type;
    TutorNotifyType getType() const final { return Type; }
};

/// A notification with one value, which a trigger matches only when the values are equal.
template <TutorNotifyType Type, class Value>
class TutorValueSignal : public TutorSignal<Type> {
public:
    explicit TutorValueSignal(Value value) : value(std::move(value)) {}
    bool check(const TutorNotify& other) const final {
        const auto* same = dynamic_cast<const TutorValueSignal*>(&other);
        return same != nullptr && same->value == value;
    }
    Value value;
};

/// The manager hid a tutorial normally; carries its name.
using TNTutorMsgHide = TutorValueSignal<TutorNotifyType::TutorMsgHide, std::string>;
/// A game scene entered the stage; carries its scene name.
using TNSceneEnter = TutorValueSignal<TutorNotifyType::SceneEnter, std::string>;
/// The start-level popup is shown; carries its level number.
using TNStartLevelPopupShow = TutorValueSignal<TutorNotifyType::StartLevelPopupShow, int>;

using TNSceneExit = TutorSignal<TutorNotifyType::SceneExit>;
using TNInfoPopupClose = TutorSignal<TutorNotifyType::InfoPopupClose>;
using TNQuestsPopupShow = TutorSignal<TutorNotifyType::QuestsPopupShow>;
using TNCollectionsPopupShow = TutorSignal<TutorNotifyType::CollectionsPopupShow>;
using TNSphereBossLostArmor = TutorSignal<TutorNotifyType::SphereBossLostArmor>;
using TNPlayOn = TutorSignal<TutorNotifyType::PlayOn>;
using TNFairStarted = TutorSignal<TutorNotifyType::FairStarted>;
using TNFairUpdated = TutorSignal<TutorNotifyType::FairUpdated>;
using TNComboEventIncrement = TutorSignal<TutorNotifyType::ComboEventIncrement>;
