#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/java/StorePlugin.h"

/// The desktop host's sandbox store, as the driver's Java side: it knows the host's catalogue, keeps a purchase
/// pending until the game has finished it, reports pending purchases again at the next start, and remembers what is
/// owned for good. Its records live in the writable folder, so they outlast a kill as the host's do.
class SandboxStore {
public:
    struct Purchase {
        std::string transactionId;
        std::string productId;
        bool finished = false;
    };

    SandboxStore();

    /// How the next payments end.
    engine::PayResultCode answer = engine::kPaySuccess;

    void reportProducts(const std::string& commaSeparatedIds) const;
    void pay(const std::string& productId);
    void finish(const std::string& transactionId);
    void restore() const;

    /// Every payment that the store has reported as made, oldest first, and whether the game has finished it.
    static std::vector<Purchase> purchases();
    static std::vector<std::string> owned();

private:
    static void write(const std::vector<Purchase>& purchases);

    std::map<std::string, std::string> prices;
};
