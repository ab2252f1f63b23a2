// What a login costs as the backend fills up: every login issues a secret and trims its owner's old ones, inside the
// service's one transaction, so its cost is what every other player's call waits behind. The argument is how many
// secrets of other players the table holds; a login should cost about the same at any of them.
#include <benchmark/benchmark.h>

#include "backend/Accounts.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr int64_t kSecretsPerPlayer = 64;

/// A backend's accounts whose table of secrets holds about `rows` rows, those of many players who logged in often.
class FilledAccounts {
public:
    explicit FilledAccounts(int64_t rows) : database(folder.path() / "backend.sqlite"), accounts(database) {
        backend::Database::Transaction transaction(database);
        for (int64_t player = 0; player * kSecretsPerPlayer < rows; ++player) {
            const std::string id = "player " + std::to_string(player);
            for (int64_t secret = 0; secret < kSecretsPerPlayer; ++secret) {
                const std::string digest = id + " secret " + std::to_string(secret);
                database.run("INSERT INTO secrets VALUES (?, ?, ?)", {digest, int64_t{1}, id});
            }
        }
        transaction.commit();
    }

    /// One login of a device, as the service runs it.
    void logIn(const std::string& installation) {
        backend::Database::Transaction transaction(database);
        benchmark::DoNotOptimize(accounts.issueTicket(accounts.playerOfDevice(installation, true)));
        transaction.commit();
    }

private:
    TemporaryFolder folder;
    backend::Database database;
    backend::Accounts accounts;
};

void Logins(benchmark::State& state) {
    FilledAccounts accounts(state.range(0));
    int64_t login = 0;
    for (auto _ : state) accounts.logIn("device " + std::to_string(login++ % 32));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Logins)->Arg(500)->Arg(25'500)->Arg(100'500)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
