/*
 * Puts off loading the HTTP library until it is wanted, and queues requests meanwhile. Loading
 * opens and readies the library on a side thread; once that is done, takeOver makes the client and
 * passes it the queue in order. If either step fails, requests are answered as unreachable through
 * poll.
 */
#include "platform/http_library.hpp"

#include "platform/http/http_module.hpp"
#include "platform/own_library.hpp"
#include "platform/side_thread.hpp"

#include <deque>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpResponse;
using OnReply = std::function<void(HttpResponse)>;

constexpr const char* fileName = "libquillo-http.so";

/// The library, loaded and readied beside the event thread.
class Loading {
public:
    Loading() : thread_("loading HTTP", [this] { load(); }) {}

    bool isDone() const { return thread_.isDone(); }

    /// Waits for it. Nothing when it could not be loaded or readied.
    const http::Module* await() {
        thread_.await();
        return module_;
    }

private:
    void load() {
        try {
            const auto entry = reinterpret_cast<decltype(&quilloHttpModule)>(entryOfOwnLibrary(
                fileName, QUILLO_HTTP_MODULE, "quilloHttpModule", "Cannot load the HTTP client"));
            // Readying is done here too, to keep its cost off the event thread. module_ stays null
            // when it fails.
            if (const http::Module* module = entry(); module->prepare())
                module_ = module;
        } catch (const std::runtime_error&) { // Then every request finds no one at the other end.
        }
    }

    // Written by the side thread, so it is read only after await. It stands before thread_ so that
    // it is initialised before load can run.
    const http::Module* module_ = nullptr;
    SideThread thread_; ///< Last, so that it is gone first.
};

class LateHttp final : public HttpLibrary {
public:
    LateHttp() = default;

    ~LateHttp() override {
        if (!loading_)
            return;
        // The side thread may still be loading, so this waits for it. The client must go before
        // release, whose code it relies on.
        const http::Module* module = loading_->await();
        client_.reset();
        if (module)
            module->release();
    }

    LateHttp(const LateHttp&) = delete;
    LateHttp& operator=(const LateHttp&) = delete;

    // Does nothing once loading has begun, for held_ then stays false.
    void hold() override { held_ = !loading_; }

    void load() override {
        held_ = false;
        if (!loading_)
            loading_ = std::make_unique<Loading>();
    }

    void loadNow() override {
        load();
        takeOver();
    }

    void send(HttpRequest request, OnReply onReply) override {
        // Taking over first sends the waiting requests ahead of this one, which keeps their order.
        if (!client_ && loading_ && loading_->isDone())
            takeOver();
        if (client_)
            return client_->send(std::move(request), std::move(onReply));
        // takeOver has run by now, so done without a client means failure.
        if (loading_ && loading_->isDone()) // It could not be loaded.
            return refuse(std::move(onReply));
        if (!held_)
            load();
        waiting_.emplace_back(std::move(request), std::move(onReply));
    }

    std::size_t pendingCount() const override {
        // Refused requests count until poll returns them, so a caller waiting for zero does not
        // miss their answers.
        return waiting_.size() + refused_.size() + (client_ ? client_->pendingCount() : 0);
    }

    std::vector<engine::Callback> poll() override {
        // With nothing waiting, making the client is left to the next send.
        if (!client_ && !waiting_.empty() && loading_ && loading_->isDone())
            takeOver();
        // Read after takeOver, so that requests it has just refused are answered in this same
        // poll.
        auto replies = std::exchange(refused_, {});
        if (client_)
            for (engine::Callback& reply : client_->poll())
                replies.push_back(std::move(reply));
        return replies;
    }

private:
    void takeOver() {
        if (client_)
            return;
        // Blocks only when called from loadNow; send and poll check isDone first.
        if (const http::Module* module = loading_->await()) {
            try {
                client_ = module->makeHttp();
            } catch (const std::runtime_error&) {
            }
        }
        // Empties the queue whether or not there is a client, so each request is either sent or
        // refused, once.
        for (auto& [request, onReply] : std::exchange(waiting_, {}))
            if (client_)
                client_->send(std::move(request), std::move(onReply));
            else
                refuse(std::move(onReply));
    }

    void refuse(OnReply onReply) {
        refused_.emplace_back(
            [onReply = std::move(onReply)] { onReply({.failure = HttpFailure::unreachable}); });
    }

    bool held_ = false;
    std::unique_ptr<Loading> loading_;
    std::unique_ptr<engine::Http> client_;
    std::deque<std::pair<HttpRequest, OnReply>> waiting_;
    std::vector<engine::Callback> refused_;
};

} // namespace

std::unique_ptr<HttpLibrary> makeHttp() {
    return std::make_unique<LateHttp>();
}

} // namespace platform
