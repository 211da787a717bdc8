#pragma once

#include "service/http_transport.hpp"
#include "service/router.hpp"

#include <atomic>
#include <functional>
#include <semaphore>
#include <string>
#include <thread>

namespace service {

/// Gets one line for each request answered.
using Log = std::function<void(const std::string&)>;

/// Serves a router over HTTP, on threads of its own, from its start to its end.
class HttpServer {
public:
    /// Binds at once, to this address alone; throws std::runtime_error when it cannot.
    HttpServer(const Router& router, const std::string& address, int port, Log log, HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }

private:
    httplib::Server::HandlerResponse beforeBody(const httplib::Request& request,
                                                httplib::Response& response) const;
    void withBody(const httplib::Request& request, httplib::Response& response,
                  const httplib::ContentReader& read) const;
    void answer(const httplib::Request& request, httplib::Response& response, std::string_view body) const;
    void log(const httplib::Request& request, const httplib::Response& response) const;

    const Router& router_;
    Log log_;
    std::size_t heldBodiesLimit_;
    mutable std::atomic<std::size_t> heldBodies_ = 0;
    mutable std::counting_semaphore<> routing_;
    BoundedServer server_;
    int port_ = 0;
    std::atomic<bool> ended_ = false;
    std::thread thread_;
};

} // namespace service
