/*
 * Runs HTTP requests through one libcurl multi handle without waiting for the network. send turns
 * a request into a transfer on that handle; poll drives the transfers a step, picks out the
 * finished ones and returns their callbacks for the caller to run. A request refused up front
 * becomes a callback too, so onReply does not run inside send. Transfers must go before the multi
 * handle, and that before curl's global state.
 */
#include "platform/http/curl_http.hpp"

#include "platform/http_library.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace platform::http {
namespace {

using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpResponse;
using OnReply = std::function<void(HttpResponse)>;

// Each type has its own way of being freed in curl; the overload is chosen by what CurlPtr points
// to.
struct CurlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(char* text) const { curl_free(text); }
};

template <class T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

/// Nothing for what is not a whole URL.
std::optional<std::string> hostOf(const std::string& url) {
    const CurlPtr<CURLU> parsed(curl_url());
    char* host = nullptr;
    // With no flags set, curl guesses no scheme, so "example.org/x" is refused.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return std::nullopt;
    // The temporary owner frees curl's text at the end of the statement, after the result has
    // copied it.
    return CurlPtr<char>(host).get();
}

bool isLoopback(const std::string& host) {
    if (in_addr address{}; inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    // curl gives an IPv6 host with its brackets.
    return host == "[::1]" || curl_strequal(host.c_str(), "localhost") != 0;
}

/// A line break would let a value pass for a header of its own.
bool hasLineBreak(const HttpRequest& request) {
    // Method, names and values are run together, since only the presence of a break matters.
    std::string head = request.method;
    for (const auto& [name, value] : request.headers)
        head += name + value;
    return head.find_first_of("\r\n") != std::string::npos;
}

/// One request, on the multi handle for as long as this lives.
class Transfer {
public:
    // Throws when curl gives no handle. The timeout is kept at 1 ms or more, because curl takes 0
    // to mean no limit.
    Transfer(CURLM* multi, HttpRequest request, bool direct, OnReply onReply)
        : multi_(multi), request_(std::move(request)), onReply_(std::move(onReply)) {
        if (!easy_)
            throw std::bad_alloc();
        describeRequest();
        keepOffTheEventThread();
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::clamp(request_.timeout.count(), 1.0, 1e9)));
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, &reply_);
        // An empty proxy overrides those set in the environment, so that a loopback request
        // reaches this machine and not the proxy's.
        if (direct)
            set(CURLOPT_PROXY, "");
        curl_multi_add_handle(multi_, handle());
    }

    // The handle must leave the multi handle before it is cleaned up, which happens when the
    // members go, after this body.
    ~Transfer() { curl_multi_remove_handle(multi_, handle()); }
    // curl holds the addresses of the body and of reply_, so a transfer must stay where it was
    // made.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return easy_.get(); }

    // Works once, for it moves the reply and onReply out. The callback owns both and can run after
    // the transfer is gone.
    engine::Callback finish(CURLcode result) {
        return [onReply = std::move(onReply_), response = responseFor(result)]() mutable {
            onReply(std::move(response));
        };
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle(), option, value);
    }

    // CURLOPT_CUSTOMREQUEST changes only the word that is sent. curl must be told separately that
    // HEAD has no body to wait for, and that there is a body to send.
    void describeRequest() {
        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        set(CURLOPT_NOBODY, static_cast<long>(request_.method == "HEAD"));
        // POST and PUT state a length even when the body is empty. The size is passed explicitly,
        // so a body may contain zero bytes.
        if (!request_.body.empty() || request_.method == "POST" || request_.method == "PUT") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            set(CURLOPT_POSTFIELDS, request_.body.data());
        }

        for (const auto& [name, value] : request_.headers)
            addHeader(std::string(name).append(": ").append(value));
        for (const char* unasked : {"Accept:", "Content-Type:", "Expect:"}) // Keeps curl from adding its own.
            addHeader(unasked);
        set(CURLOPT_HTTPHEADER, headers_.get());
    }

    void addHeader(const std::string& line) {
        headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
    }

    void keepOffTheEventThread() {
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_QUICK_EXIT, 1L); // A name look-up that hangs is left behind, not waited for.

        // The bundle of authorities is parsed whole for each connection, which takes several frames. From
        // their folder only the one that is needed gets read.
        char* folder = nullptr;
        // The bundle is dropped only where curl knows a folder of authorities; elsewhere it is
        // still needed to verify servers.
        if (curl_easy_getinfo(handle(), CURLINFO_CAPATH, &folder) == CURLE_OK && folder)
            set(CURLOPT_CAINFO, nullptr);
    }

    // Replies of up to 8 << 20 = 8,388,608 bytes pass. One byte more aborts the transfer with
    // CURLE_WRITE_ERROR, which responseFor reports as tooLarge.
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* target) {
        auto& reply = *static_cast<std::string*>(target);
        if (reply.size() + count > largestHttpReply)
            return CURL_WRITEFUNC_ERROR;
        reply.append(bytes, count);
        return count;
    }

    // A reply with any status, 404 or 301 included, is no failure here; failures are transfers
    // that did not complete.
    HttpResponse responseFor(CURLcode result) {
        switch (result) {
        case CURLE_OK: break;
        case CURLE_OPERATION_TIMEDOUT: return {.failure = HttpFailure::timedOut};
        case CURLE_WRITE_ERROR: return {.failure = HttpFailure::tooLarge};
        default: return {.failure = HttpFailure::unreachable};
        }
        long status = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        return {.status = static_cast<int>(status), .body = std::move(reply_)};
    }

    CURLM* multi_;
    HttpRequest request_; ///< curl reads the body from here.
    OnReply onReply_;
    std::string reply_;
    CurlPtr<curl_slist> headers_;
    // Declared last, so it is cleaned up first, while the headers, body and reply buffer it points
    // to still exist.
    std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
};

class CurlHttp final : public engine::Http {
public:
    CurlHttp() {
        // curl counts these calls, so each client pairs its own with a cleanup, apart from the
        // module's prepare and release.
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
            multi_ = curl_multi_init();
        if (!multi_)
            throw std::runtime_error("Cannot start the HTTP client");
    }

    ~CurlHttp() override {
        // Each transfer takes itself off multi_ as it goes, so multi_ must still stand.
        transfers_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void send(HttpRequest request, OnReply onReply) override {
        const auto host = hostOf(request.url);
        // The refusal waits in replies_ for the next poll, like any other answer.
        if (!host || hasLineBreak(request)) {
            replies_.emplace_back(
                [onReply = std::move(onReply)] { onReply({.failure = HttpFailure::unreachable}); });
            return;
        }
        auto transfer =
            std::make_unique<Transfer>(multi_, std::move(request), isLoopback(*host), std::move(onReply));
        CURL* handle = transfer->handle();
        // Keyed by the easy handle, which is how curl names a finished transfer in its messages.
        transfers_[handle] = std::move(transfer);
    }

    // Counts answers that poll has yet to hand out as well as transfers under way.
    std::size_t pendingCount() const override { return transfers_.size() + replies_.size(); }

    std::vector<engine::Callback> poll() override {
        int count = 0;
        if (!transfers_.empty())
            curl_multi_perform(multi_, &count);
        // The transfer taken out of the map lives until the end of the statement, so finish can
        // still read the status and result before the handle is removed.
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count))
            if (message->msg == CURLMSG_DONE)
                replies_.push_back(
                    transfers_.extract(message->easy_handle).mapped()->finish(message->data.result));
        return std::exchange(replies_, {});
    }

private:
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<engine::Callback> replies_;
};

} // namespace

std::unique_ptr<engine::Http> makeCurlHttp() {
    return std::make_unique<CurlHttp>();
}

} // namespace platform::http
