#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

/// A server on a free loopback port that answers as the test says and remembers what it was asked.
class FakeService {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string target; ///< The path with its query, as sent.
        std::string body;
        std::string contentType;
    };
    struct Reply {
        int status = 200;
        std::string body = "{}";
    };
    using Answer = std::function<Reply(const Request&)>;

    FakeService();
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// Every request from now on gets this reply.
    void answer(Answer answer);
    void answer(int status, std::string body) {
        answer([reply = Reply{status, std::move(body)}](const Request&) { return reply; });
    }

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(std::string_view path) const;

private:
    httplib::Server server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Answer answer_;
    std::vector<Request> requests_;
    std::jthread thread_;
};

} // namespace support
