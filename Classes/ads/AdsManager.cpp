/*
 * Makes the partners from a table of factories, ties their callbacks to the manager's own handlers
 * and keeps them in the order of the table.
 */
#include "ads/AdsManager.h"

#include "ads/ChartboostAdsPartner.h"

namespace {

using PartnerFactory = std::unique_ptr<IAdsPartner> (*)();

template <class Partner>
std::unique_ptr<IAdsPartner> makePartner() {
    return std::make_unique<Partner>();
}

constexpr PartnerFactory kPartnerFactories[] = {makePartner<ChartboostAdsPartner>};

}  // namespace

void AdsManager::init() {
    for (const PartnerFactory factory : kPartnerFactories) {
        std::unique_ptr<IAdsPartner> partner = factory();
        if (!ENGINE_CHECK(partner)) continue;
        // The callbacks must be in place before `init()`, which may already report; they hold
        // `this`.
        partner->onStarted = [this] { startShowAds(); };
        partner->onCompleted = [this](bool watched) { completeShowAds(watched); };
        partner->onCannotShow = [this] { cantShowAds(); };
        partner->init();
        partners.push_back(std::move(partner));
    }
}
