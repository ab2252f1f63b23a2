#pragma once

#include "data/SavableInterface.h"

/// Where the player stands in the five-day cycle of daily bonuses. PlayerData runs the cycle.
class DailyBonusSave final : public SavableInterface {
public:
    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override;

    double last_visit_day = 0;  ///< days since the epoch
    int day = 0;                ///< 1 to 5; 0 before the first cycle
    bool active = false;        ///< today's bonus can be taken; not stored
};
