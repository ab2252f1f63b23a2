/*
 * Turns HTTP requests into calls on one Service, and the results into JSON, form, page or file
 * answers. The constructor binds the port first, because the Service needs the final URL, then
 * sets limits and routes, and starts the listening thread last. A request passes the header check
 * and then its route's handler, wrapped in `guarded`, which turns exceptions into error answers.
 * The handlers reach the Service through a captured `this`, so the Server must stay at its address
 * and outlive the listener.
 */
#include "backend/Server.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include "backend/Pages.h"
#include "backend/Reception.h"
#include "backend/Refusal.h"
#include "engine/core/Log.h"

namespace backend {
namespace {

using engine::Json;
using httplib::Request;
using httplib::Response;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJsonType = "application/json";
constexpr const char* kCredentialHeader = "X-Authorization";
// 2 * 1048576 = 2097152 bytes, that is 2 MiB.
constexpr size_t kMaxBodyBytes = 2 << 20;
constexpr size_t kThreads = 4;
constexpr int kOk = 200;
constexpr int kLengthRequired = 411;
constexpr int kTooLarge = 413;
constexpr int kInternalError = 500;

// Codes without a case of their own, 400 among them, read "BadRequest"; the exact number still
// reaches the client in "code".
const char* statusName(int code) {
    switch (code) {
        case kOk: return "OK";
        case Refusal::Unauthorized: return "Unauthorized";
        case Refusal::Forbidden: return "Forbidden";
        case Refusal::NotFound: return "NotFound";
        case Refusal::Conflict: return "Conflict";
        case Refusal::TooManyRequests: return "TooManyRequests";
        case kLengthRequired: return "LengthRequired";
        case kTooLarge: return "RequestTooLarge";
        case kInternalError: return "InternalError";
        default: return "BadRequest";
    }
}

// Success and failure share this envelope and differ in the name of the last member: "data" for a
// result, "errorMessage" for a refusal. An unknown call gives {"code": 404, "status": "NotFound",
// "errorMessage": ...}.
void answer(Response& response, int code, const char* member, Json value) {
    response.status = code;
    response.set_content(
        Json::object({{"code", code}, {"status", statusName(code)}, {member, std::move(value)}}).dump(), kJsonType);
}

void refuse(Response& response, int code, const char* message) { answer(response, code, "errorMessage", message); }

// Wraps a handler so that what it throws becomes an answer. `Refusal` has to be caught first: it
// derives from std::exception, and in the other order each refusal would turn into a 500. A
// refusal's message goes to the client as it is, while the text of any other error goes only to
// the log.
httplib::Server::Handler guarded(httplib::Server::Handler handler) {
    return [handler = std::move(handler)](const Request& request, Response& response) {
        try {
            handler(request, response);
        } catch (const Refusal& refusal) {
            refuse(response, refusal.status, refusal.what());
        } catch (const std::exception& error) {
            engine::logError("backend: %s", error.what());
            refuse(response, kInternalError, "the request could not be carried out");
        }
    };
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not tell
// how much of a guess was right. The sizes are compared first because it reads a.size() bytes from
// both strings.
bool sameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

/// The library caps only a plain body of a declared length.
httplib::Server::HandlerResponse refuseUnboundedBodies(const Request& request, Response& response) {
    // A GET may come without a length, since it normally has no body; any other method without
    // Content-Length gets 411. A transfer or content encoding is refused for every method, GET
    // included. `Handled` ends the request before a route sees it.
    const bool declared = request.method == "GET" || request.has_header("Content-Length");
    if (declared && !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding")) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    refuse(response, kLengthRequired, "a body must be plain and declare its length");
    return httplib::Server::HandlerResponse::Handled;
}

int bindPort(Reception& http, int port) {
    // The default options would let a second backend share the port, and with it half of the requests.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    http.set_tcp_nodelay(true);
    // Port 0 lets the system choose, and the call returns its choice. A fixed port yields only
    // true or false, turned here into the port itself or -1, so that one test below covers both
    // ways of failing.
    const int bound = port == 0 ? http.bind_to_any_port(kHost) : http.bind_to_port(kHost, port) ? port : -1;
    if (bound <= 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
    http.widenBacklog();
    return bound;
}

}  // namespace

// The initializers run in the order of the members in the class: `bindPort` needs `http`, and
// `getUrl` reads `port`, which must already hold the bound number and not the 0 that may have been
// asked for. Changing the order of the members would break this.
Server::Server(const Options& options)
    : http(std::make_unique<Reception>(kThreads, options.requestTimeLimit)),
      port(bindPort(*http, options.port)),
      service(options, getUrl()) {
    http->set_payload_max_length(kMaxBodyBytes);
    http->set_pre_routing_handler(refuseUnboundedBodies);
    http->set_error_handler([](const Request&, Response& response) {
        // The library calls this for error statuses set by a handler too. Only an empty body is
        // filled in, so the message of an earlier `refuse` survives; a path without a route gets
        // the JSON envelope here.
        if (response.body.empty()) refuse(response, response.status, statusName(response.status));
    });
    route(options.developerKey);
    routePublisher(options.publisherSecret);

    listener = std::thread([this] { http->listen_after_bind(); });
    // Until it runs, the server would miss a request to stop.
    while (!http->is_running()) std::this_thread::yield();
}

// Without the stop, the join would wait forever. The join comes before the members are destroyed,
// so the listening thread never outlives the Service.
Server::~Server() {
    http->stop();
    listener.join();
}

std::string Server::getUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port); }

void Server::route(const std::string& developerKey) {
    const auto callClientApi = [this, developerKey](const Request& request, Response& response) {
        // With no developer key configured, the header is not checked at all.
        require(developerKey.empty() || sameSecret(request.get_header_value("X-SecretKey"), developerKey),
                "the developer key is not valid", Refusal::Unauthorized);
        // A body that does not parse becomes a null value, which `Service::call` refuses with 400
        // because it is not an object.
        const Json body = Json::parse(request.body).value_or(Json());
        answer(response, kOk, "data",
               service.call(request.matches[1], request.get_header_value(kCredentialHeader), body));
    };
    const auto sendContent = [this](const Request& request, Response& response) {
        response.set_content(service.getContent().read(request.matches[1]), "application/octet-stream");
    };
    const auto signIn = [this](const Request& request, Response& response) {
        const auto session = service.signIn(request.get_param_value("name"));
        // Name and picture may hold characters such as & or =, which would split the form, hence
        // the encoding. The id and the token go in unencoded and must be free of them.
        response.set_content("id=" + session.id + "&name=" + percentEncode(session.name) +
                                 "&picture=" + percentEncode(session.picture) + "&token=" + session.token,
                             "application/x-www-form-urlencoded");
    };
    const auto listFriends = [this](const Request& request, Response& response) {
        response.set_content(service.friends(request.get_header_value(kCredentialHeader)).dump(), kJsonType);
    };

    const auto sendPage = [](const Request& request, Response& response) {
        const auto page = Pages::find(request.matches[1], request.matches[2]);
        require(page.has_value(), "there is no such page", Refusal::NotFound);
        response.set_content(*page, "text/html; charset=utf-8");
    };

    http->Post(R"(/Client/(\w{1,64}))", guarded(callClientApi));
    http->Get(Pages::kRoute, guarded(sendPage));
    http->Get(Pages::kStoreRoute, guarded([](const Request&, Response& response) {
                  response.set_content(Pages::store(), "text/html; charset=utf-8");
              }));
    http->Get(std::string(Content::kRoute) + "(.{1,255})", guarded(sendContent));
    http->Post("/Social/SignIn", guarded(signIn));
    http->Get("/Social/Friends", guarded(listFriends));
}

void Server::routePublisher(const std::string& secret) {
    // Only a request that carries the key of its user id is heard; the key is never logged.
    const auto checkedUser = [secret](const Request& request) {
        const std::string user = request.get_param_value("user_id");
        // The key depends on the user id, so the key of one user does not open another's gifts.
        // With no secret configured every request is refused, the opposite of the developer key's
        // rule.
        require(!secret.empty() && !user.empty() &&
                    sameSecret(request.get_param_value("secret_key"), publisherKey(secret, user)),
                "the secret key is not valid", Refusal::Forbidden);
        return user;
    };
    const auto listGifts = [this, checkedUser](const Request& request, Response& response) {
        const std::string user = checkedUser(request);
        response.set_content(Json::object({{"DATA", service.listPublisherGifts(user)}}).dump(), kJsonType);
    };
    const auto takeGifts = [this, checkedUser](const Request& request, Response& response) {
        const std::string user = checkedUser(request);
        const auto gids = parseGiftIds(request.get_param_value("gid"));
        // An unreadable list of gift ids is answered with STAT "0" and HTTP status 200, not with a
        // refusal.
        const Json answer = gids ? service.takePublisherGifts(user, *gids, request.get_param_value("pack"))
                                 : Json::object({{"STAT", "0"}});
        response.set_content(answer.dump(), kJsonType);
    };

    http->Post(std::string(kPublisherRoute) + "get_user_data.php", guarded(listGifts));
    http->Post(std::string(kPublisherRoute) + "done_user_data.php", guarded(takeGifts));
}

}  // namespace backend
