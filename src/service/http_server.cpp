#include "service/http_server.hpp"

#include "service/analytics_routes.hpp"

#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace service {
namespace {

// The routes work four at a time, however many connections there are: a password's hash alone takes 19 MiB.
constexpr std::ptrdiff_t routesAtOnce = 4;
// An idle connection holds a thread, so it is not kept for long.
constexpr std::time_t keepAliveSeconds = 1;
constexpr std::size_t requestsPerConnection = 100;
constexpr std::size_t longestPath = 256;
constexpr std::size_t longestLoggedPath = 256;

void write(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    if (reply.body)
        response.set_content(reply.body->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json");
}

bool isKnownMethod(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "POST" || method == "PUT" || method == "DELETE";
}

std::string errorCodeFor(int status) {
    switch (status) {
    case 400: return "bad_request";
    case 404: return "not_found";
    case 413: return "too_large";
    case 414: return "uri_too_long";
    case 415: return "unsupported_media_type";
    default: return status >= 500 ? "internal_error" : "bad_request";
    }
}

/// A path as it may be logged: on one line, printable, and short.
std::string printable(std::string_view text) {
    std::string line(text.substr(0, longestLoggedPath));
    for (char& sign : line)
        if (static_cast<unsigned char>(sign) < 0x20 || static_cast<unsigned char>(sign) >= 0x7f)
            sign = '?';
    return line;
}

/// Bytes of a budget shared by all requests, given back when the request is answered.
class BudgetShare {
public:
    BudgetShare(std::atomic<std::size_t>& held, std::size_t limit) : held_(held), limit_(limit) {}
    ~BudgetShare() { held_ -= taken_; }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

    bool take(std::size_t bytes) {
        std::size_t held = held_.load();
        do
            if (bytes > limit_ - held)
                return false;
        while (!held_.compare_exchange_weak(held, held + bytes));
        taken_ += bytes;
        return true;
    }

private:
    std::atomic<std::size_t>& held_;
    std::size_t limit_;
    std::size_t taken_ = 0;
};

} // namespace

HttpServer::HttpServer(const Router& router, const std::string& address, int port, Log log, HttpLimits limits)
    : router_(router),
      log_(std::move(log)),
      heldBodiesLimit_(limits.heldBodies),
      routing_(routesAtOnce),
      server_(limits) {
    server_.set_keep_alive_timeout(keepAliveSeconds);
    server_.set_keep_alive_max_count(requestsPerConnection);
    // The library's default would add SO_REUSEPORT, which lets a second server share a port that is taken
    // and split its requests with it.
    server_.set_socket_options([](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A body that declares a length beyond every route's limit is refused, and skipped without being kept.
    server_.set_payload_max_length(largestAnalyticsBody);
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return beforeBody(request, response);
    });
    const auto plain = [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response, "");
    };
    const auto reading = [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& read) { withBody(request, response, read); };
    server_.Get(".*", plain).Post(".*", reading).Put(".*", reading).Delete(".*", reading);
    // The server's own refusals, such as a request line it cannot read, get a JSON body too.
    server_.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            write(response, failure(response.status, errorCodeFor(response.status)));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            write(response, failure(500, "internal_error"));
        });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        this->log(request, response);
    });

    // An empty address could mean every interface to the resolver.
    if (address.empty())
        throw std::runtime_error("No address was given to serve on");
    port_ = port == 0 ? server_.bind_to_any_port(address) : (server_.bind_to_port(address, port) ? port : -1);
    if (port_ <= 0)
        throw std::runtime_error("Cannot serve on " + address + ":" + std::to_string(port));
    server_.widenBacklog();
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        ended_ = true;
    });
    // A stop that came before the server runs would be lost, and the thread would never end.
    while (!server_.is_running() && !ended_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpServer::~HttpServer() {
    server_.stopReading();
    server_.stop();
    thread_.join();
}

httplib::Server::HandlerResponse HttpServer::beforeBody(const httplib::Request& request,
                                                        httplib::Response& response) const {
    using Handled = httplib::Server::HandlerResponse;
    // The path is matched against patterns further on, by regular expressions that recurse on long input.
    if (!isKnownMethod(request.method) || request.path.size() > longestPath) {
        write(response, notFound());
        return Handled::Handled;
    }
    // A compressed body could unpack to far more than its limit, and a multipart one is read in parts.
    if (request.has_header("Content-Encoding") || request.is_multipart_form_data()) {
        write(response, failure(415, "unsupported_media_type"));
        return Handled::Handled;
    }
    // A request with neither has no body; waiting for one would hold the connection until it times out.
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) {
        answer(request, response, "");
        return Handled::Handled;
    }
    return Handled::Unhandled;
}

void HttpServer::withBody(const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& read) const {
    const std::size_t limit = router_.largestBody(request.method, request.path);
    std::string body;
    std::size_t received = 0;
    // Large bodies, which only analytics sends, take from a budget that all requests share, so that many
    // at once hold no more than a few of the largest would; the threads bound the small ones already.
    BudgetShare share(heldBodies_, heldBodiesLimit_);
    const bool large = limit > smallBody;
    bool kept = true;
    // What is beyond the limit, or beyond the budget, is read and dropped, up to the largest body of all, so
    // that the connection stays in step and the client sees the reply.
    const bool complete = read([&](const char* data, std::size_t length) {
        received += length;
        kept = kept && received <= limit && (!large || share.take(length));
        if (kept)
            body.append(data, length);
        return received <= largestAnalyticsBody;
    });
    if (received > limit || request.get_header_value<std::uint64_t>("Content-Length") > limit)
        write(response, failure(413, "too_large"));
    else if (!complete)
        write(response, failure(400, "bad_request"));
    else if (!kept)
        write(response, failure(503, "busy"));
    else
        answer(request, response, body);
}

void HttpServer::answer(const httplib::Request& request, httplib::Response& response,
                        std::string_view body) const {
    routing_.acquire();
    const struct Release {
        std::counting_semaphore<>& routing;
        ~Release() { routing.release(); }
    } release{routing_};
    write(response, router_.answer(request.method, request.path, request.params, body, request.remote_addr));
}

void HttpServer::log(const httplib::Request& request, const httplib::Response& response) const {
    // The query carries the password, and bodies carry tokens: neither is ever logged.
    if (log_)
        log_(printable(request.method) + " " + printable(request.path) + " " +
             std::to_string(response.status));
}

} // namespace service
