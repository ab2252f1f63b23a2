// Logins issue secrets: each owner's latest few stay valid, and finding an owner's secrets reads only that owner's.
#include "backend/Accounts.h"

#include <gmock/gmock.h>

#include "backend/Refusal.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class AccountsTest : public testing::Test {
protected:
    TemporaryFolder folder;
    backend::Database database{folder.path() / "backend.sqlite"};
    backend::Accounts accounts{database};
};

TEST_F(AccountsTest, AnOwnersLatestSixteenTicketsStayValidAndOlderOnesAreRefused) {
    const backend::Player player = accounts.playerOfDevice("phone", true);
    const backend::Player other = accounts.playerOfDevice("tablet", true);
    const std::string othersTicket = accounts.issueTicket(other);
    std::vector<std::string> tickets;
    for (int login = 0; login < 20; ++login) tickets.push_back(accounts.issueTicket(player));

    for (size_t login = 0; login < tickets.size(); ++login) {
        if (login < 4) {
            EXPECT_THROW(accounts.playerOfTicket(tickets[login]), backend::Refusal) << login;
        } else {
            EXPECT_EQ(accounts.playerOfTicket(tickets[login]).id, player.id) << login;
        }
    }
    EXPECT_EQ(accounts.playerOfTicket(othersTicket).id, other.id);
}

// Every login trims its owner's secrets inside the service's one transaction; a scan of the whole table there made
// each login, and every call waiting behind it, slower with every player the backend has.
TEST_F(AccountsTest, AnOwnersSecretsAreFoundWithoutReadingEveryonesSecrets) {
    std::string plan;
    for (const auto& row : database.run("EXPLAIN QUERY PLAN SELECT rowid FROM secrets WHERE kind = ? AND owner = ? "
                                        "ORDER BY rowid DESC",
                                        {int64_t{1}, std::string("player")})) {
        plan += row.text(3) + "\n";
    }
    EXPECT_THAT(plan, testing::HasSubstr("USING COVERING INDEX"));
    EXPECT_THAT(plan, testing::Not(testing::HasSubstr("SCAN secrets\n")));
}

}  // namespace
