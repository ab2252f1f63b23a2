#pragma once

#include <memory>
#include <thread>

#include "backend/Service.h"

namespace backend {

class Reception;

/// The service on HTTP, on the loopback interface and threads of its own, from construction to destruction:
///
///     POST /Client/<Call>     JSON in, {"code", "status", "data"} out; the ticket in X-Authorization
///     GET  /Content/<key>     a content file
///     POST /Social/SignIn     the form "name" in, the form "id", "name", "picture", "token" out
///     GET  /Social/Friends    a JSON array; the token in X-Authorization
///     GET  /zrq/<kr|en>/<page>.php   the publisher's web pages
///     GET  /store                    the game's page in the store, where the rating prompt sends the player
///     POST /publisher/get_user_data.php, /publisher/done_user_data.php   the publisher's gift service: forms in,
///                                                                       JSON out
class Server {
public:
    /// Where the gift service's pages lie.
    static constexpr const char* kPublisherRoute = "/publisher/";

    /// Throws when the port, the data folder or the configuration cannot be used.
    explicit Server(const Options& options);
    ~Server();

    int getPort() const { return port; }
    std::string getUrl() const;
    Service& getService() { return service; }

private:
    void route(const std::string& developerKey);
    void routePublisher(const std::string& secret);

    std::unique_ptr<Reception> http;
    int port;
    Service service;
    std::thread listener;
};

}  // namespace backend
