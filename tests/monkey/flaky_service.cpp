/*
 * Stands as an HTTP server in front of a real service and spoils a chosen share of the requests.
 * For each request it draws a fate: an error, a broken connection, a delay or plain passage.
 * Delayed and passed requests are forwarded and their answers copied back, while failed and
 * dropped ones do not reach the real service. The random source and the counts are shared by the
 * server's threads and used under one lock.
 */
#include "flaky_service.hpp"

#include "support/real_time.hpp"

namespace monkey {

FlakyService::FlakyService(std::uint64_t seed, double failureShare)
    : failureShare_(failureShare), random_(seed) {
    server_.set_logger([](const auto&, const auto&) {});
    server_.set_payload_max_length(64 << 20);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::chrono::milliseconds delay{};
        switch (draw(delay)) {
        case Fate::fail:
            response.status = 500;
            response.set_content(R"({"error":"spoilt"})", "application/json");
            return;
        case Fate::drop:
            // The status line goes out, then the connection ends before any of the body.
            response.set_chunked_content_provider("application/json",
                                                  [](std::size_t, httplib::DataSink&) { return false; });
            return;
        // A slow request only waits, then falls through to the forwarding below.
        case Fate::slow: std::this_thread::sleep_for(delay); break;
        case Fate::pass: break;
        }
        forward(request, response);
    };
    server_.Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle).Patch(".*", handle);
    // Binding comes before the thread starts, so the port is known as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    // Waits for the server, so that a caller can connect right away.
    support::eventually([this] { return server_.is_running(); });
}

FlakyService::~FlakyService() {
    // Makes the listening call return. Without it, the thread's destructor would wait for that
    // call for ever.
    server_.stop();
}

FlakyService::Counts FlakyService::counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

FlakyService::Fate FlakyService::draw(std::chrono::milliseconds& delay) {
    const std::lock_guard lock(mutex_);
    // With a share of 0.3, draws from 0.3 upwards pass, about 70 in 100, and the other three fates
    // get about 10 each. A share of 0 passes everything.
    if (std::uniform_real_distribution<double>(0, 1)(random_) >= failureShare_) {
        ++counts_.passed;
        return Fate::pass;
    }
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
    case 0: ++counts_.failed; return Fate::fail;
    case 1: ++counts_.dropped; return Fate::drop;
    default:
        ++counts_.slowed;
        delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1500)(random_));
        return Fate::slow;
    }
}

void FlakyService::forward(const httplib::Request& request, httplib::Response& response) const {
    httplib::Client client("127.0.0.1", real_.port());
    httplib::Request passed;
    passed.method = request.method;
    // The target still has the query string, which the path alone would lose.
    passed.path = request.target;
    passed.body = request.body;
    // Leaves out what belongs to this one connection or is added by the server library. The client
    // sets its own host and length.
    for (const auto& [name, value] : request.headers)
        if (name != "Host" && name != "Content-Length" && name != "Connection" && name != "REMOTE_ADDR" &&
            name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
            passed.headers.emplace(name, value);
    const httplib::Result result = client.send(passed);
    if (!result) {
        // No answer came from the real service, so the caller gets a bad gateway instead.
        response.status = 502;
        return;
    }
    response.status = result->status;
    // The body is set anew below, with its own length and type, so copying these headers would
    // send them twice or with wrong values.
    for (const auto& [name, value] : result->headers)
        if (name != "Content-Length" && name != "Transfer-Encoding" && name != "Connection" &&
            name != "Content-Type" && name != "Keep-Alive")
            response.headers.emplace(name, value);
    response.set_content(result->body, result->get_header_value("Content-Type"));
}

} // namespace monkey
