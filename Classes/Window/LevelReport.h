#pragma once

#include <string>

#include "social/SocialManager.h"

class ShooterGame;

/// The analytics events about the attempt that is being played on a field.
class LevelReport final {
public:
    explicit LevelReport(const ShooterGame& field) : field(field) {}

    void won(int stars) const;
    void lost() const { sendLoss("LooseLevel"); }
    void givenUp() const;
    void playedOn(int price, const std::string& purchaseType) const;
    void boosterUsed(const std::string& name) const;

private:
    void sendLoss(const std::string& event) const;
    /// These add the level's name to `params`; the first also how the attempt went.
    void sendResult(const std::string& event, SocialManager::EventParams params) const;
    void send(const std::string& event, SocialManager::EventParams params) const;
    std::string easyFlag() const;

    const ShooterGame& field;
};
