/*
 * Serves HTTP on a thread of its own and hands each request to a function that the test can swap
 * at any time. The request list and that function are shared between the server's threads and the
 * test, so both are touched only under the mutex, and readers get copies.
 */
#include "support/fake_service.hpp"

#include "support/real_time.hpp"

namespace support {

FakeService::FakeService() : answer_([](const Request&) { return Reply{}; }) {
    server_.set_payload_max_length(64 << 20);
    server_.set_logger([](const auto&, const auto&) {});
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Request seen{request.method, request.path, request.target, request.body,
                     request.get_header_value("Content-Type")};
        Answer answer;
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back(seen);
            answer = answer_;
        }
        // Called on a copy outside the lock, so an answer may itself call requests() or answer()
        // without deadlock.
        const Reply reply = answer(seen);
        response.status = reply.status;
        response.set_content(reply.body, "application/json");
    };
    server_.Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    eventually([this] { return server_.is_running(); });
}

FakeService::~FakeService() {
    // Makes listen_after_bind() return; otherwise the jthread's join would wait forever.
    server_.stop();
}

void FakeService::answer(Answer answer) {
    const std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

std::vector<FakeService::Request> FakeService::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<FakeService::Request> FakeService::requestsTo(std::string_view path) const {
    std::vector<Request> matching = requests();
    std::erase_if(matching, [&](const Request& request) { return request.path != path; });
    return matching;
}

} // namespace support
