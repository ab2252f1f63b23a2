#pragma once

#include "ads/IAdsManager.h"

/// The ads manager with this platform's partners. It has none until `init()`.
class AdsManager final : public IAdsManager {
public:
    void init() override;
};
