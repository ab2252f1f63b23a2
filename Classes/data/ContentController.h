#pragma once

#include <string>

#include "data/OfferContent.h"

/// Holds the offers, which come from the device's cache and from the configuration: of each block the newer version
/// wins. The events' definitions travel in the same documents and are handed on to the EventsController.
class ContentController final {
public:
    static ContentController* getInstance();

    void reloadCache();
    void deserialize(const std::string& text);
    /// Writes the cache and returns its text.
    std::string serialize() const;
    void updateContent(const engine::Json& json, bool save);

    /// The offer for that level, else the last one; null when there is none.
    const PaywallParam* getPaywallParam(int id) const;

    PaywallContent paywallContent;
    PlayOnContent playOnContent;
    BankContent bankContent;
};
