#pragma once

#include <optional>

#include "backend/Database.h"

namespace backend {

/// A name on the local stand-in for a social network, where everybody is everybody's friend.
struct Profile {
    int64_t number = 0;
    std::string name;

    std::string socialId() const;
};

struct Player {
    std::string id;
    int64_t profile = 0;  ///< the profile's number; 0 for a device's account
};

/// Who is who: profiles with their access tokens, players with their session tickets. Of an installation id, a token
/// or a ticket only a digest is stored.
class Accounts {
public:
    explicit Accounts(Database& database);

    /// Makes the profile when the name is new.
    Profile profileNamed(const std::string& name);
    std::string issueToken(const Profile& profile);
    Profile profileOfToken(const std::string& token);
    std::optional<Profile> findProfile(const std::string& socialId);
    std::vector<Profile> friendsOf(const Profile& profile);

    Player playerOfDevice(const std::string& installationId, bool create);
    Player playerOfProfile(const Profile& profile, bool create);
    std::optional<Player> findPlayer(const Profile& profile);
    /// The game account of the profile of that name, once it has logged in.
    std::optional<Player> findPlayerNamed(const std::string& name);
    std::string issueTicket(const Player& player);
    Player playerOfTicket(const std::string& ticket);

private:
    enum Secret : int64_t { Token, Ticket };

    std::optional<Player> findPlayer(const std::string& login);
    Player playerOfLogin(const std::string& login, int64_t profile, bool create);
    std::string issue(Secret kind, const Database::Value& owner);

    Database& database;
};

}  // namespace backend
