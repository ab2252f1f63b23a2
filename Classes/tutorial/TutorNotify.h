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

/// A moment of the game at which a tutorial may be due. Senders hand a temporary to `TutorialManager::onTutorNotify`.
class TutorNotify {
public:
    virtual ~TutorNotify() = default;
    virtual TutorNotifyType getType() const = 0;
};

/// A notification that says nothing but its type.
template <TutorNotifyType Type>
class TutorSignal : public TutorNotify {
public:
    TutorNotifyType getType() const final { return Type; }
};

struct TNSceneEnter final : TutorSignal<TutorNotifyType::SceneEnter> {
    explicit TNSceneEnter(std::string name) : sceneName(std::move(name)) {}
    std::string sceneName;
};

struct TNStartLevelPopupShow final : TutorSignal<TutorNotifyType::StartLevelPopupShow> {
    explicit TNStartLevelPopupShow(int number) : level(number) {}
    int level;
};

using TNSceneExit = TutorSignal<TutorNotifyType::SceneExit>;
using TNInfoPopupClose = TutorSignal<TutorNotifyType::InfoPopupClose>;
using TNQuestsPopupShow = TutorSignal<TutorNotifyType::QuestsPopupShow>;
using TNCollectionsPopupShow = TutorSignal<TutorNotifyType::CollectionsPopupShow>;
using TNSphereBossLostArmor = TutorSignal<TutorNotifyType::SphereBossLostArmor>;
using TNPlayOn = TutorSignal<TutorNotifyType::PlayOn>;
using TNFairStarted = TutorSignal<TutorNotifyType::FairStarted>;
using TNFairUpdated = TutorSignal<TutorNotifyType::FairUpdated>;
using TNComboEventIncrement = TutorSignal<TutorNotifyType::ComboEventIncrement>;
