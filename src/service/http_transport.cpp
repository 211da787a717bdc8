#include "service/http_transport.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace service {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every connection holds a thread while it waits for its client, so there may be many. Beyond these, a new
// connection waits until another ends, which the time limit of its request bounds.
constexpr std::size_t mostThreads = 128;
constexpr auto writeTime = 5s;
// What a client still sends after the last reply is read and dropped for a while: closing a connection with
// unread bytes resets it, and the client may lose the reply.
constexpr auto lingerTime = 1s;
constexpr std::size_t readSize = 4096;

/// Starts a thread whenever a connection finds none free, up to a most. The threads stay until the server
/// stops.
class GrowingPool final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (jobs_.size() > idle_ && threads_.size() < mostThreads) {
                try {
                    threads_.emplace_back([this] { work(); });
                } catch (const std::system_error&) {
                    // The job waits for one of the threads there are.
                }
            }
        }
        woken_.notify_one();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        woken_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            woken_.wait(lock, [this] { return !jobs_.empty() || ending_; });
            --idle_;
            if (jobs_.empty())
                return;
            const std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool ending_ = false;
};

/// Where the header block at the start of these bytes ends, just past its empty line; npos when it has not
/// ended yet. The search begins at `from`, as what came before was searched already.
std::size_t endOfBlock(std::string_view bytes, std::size_t from) {
    for (auto line = bytes.find('\n', from); line != std::string_view::npos;
         line = bytes.find('\n', line + 1)) {
        const auto rest = bytes.substr(line + 1);
        if (rest.starts_with('\n'))
            return line + 2;
        if (rest.starts_with("\r\n"))
            return line + 3;
    }
    return std::string_view::npos;
}

bool isRangeLine(std::string_view line) {
    constexpr std::string_view name = "range:";
    return line.size() >= name.size() &&
           std::equal(name.begin(), name.end(), line.begin(), [](char want, char got) {
               return want == (got >= 'A' && got <= 'Z' ? got - 'A' + 'a' : got);
           });
}

void nameOf(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* const name = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(socket, name, &length) : ::getsockname(socket, name, &length)) != 0)
        return;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> number{};
    if (::getnameinfo(name, length, host.data(), host.size(), number.data(), number.size(),
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(number.data());
    }
}

/// One client's connection, as the library reads and writes it: what was received ahead is kept for the
/// requests that follow, and no read waits past the time of its request.
class Connection final : public httplib::Stream {
public:
    enum class Block { complete, tooLarge, late, ended };

    Connection(int socket, int stopping) : socket_(socket), stopping_(stopping) {}
    ~Connection() override { ::close(socket_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool is_readable() const override {
        return taken_ < received_.size() || (!late_ && wait(POLLIN, deadline_) == Wait::ready);
    }

    bool is_writable() const override { return wait(POLLOUT, Clock::now() + writeTime) == Wait::ready; }

    ssize_t read(char* data, std::size_t size) override {
        if (taken_ < received_.size()) {
            const std::size_t count = std::min(size, received_.size() - taken_);
            std::memcpy(data, received_.data() + taken_, count);
            taken_ += count;
            return static_cast<ssize_t>(count);
        }
        if (late_)
            return -1;
        const Wait waited = wait(POLLIN, deadline_);
        late_ = waited == Wait::late;
        return waited == Wait::ready ? receive(data, size) : -1;
    }

    // Once its request ran late, what the library would answer is held back: the answer is a 408.
    ssize_t write(const char* data, std::size_t size) override {
        if (late_ || !is_writable())
            return -1;
        return ::send(socket_, data, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        nameOf(socket_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        nameOf(socket_, false, ip, port);
    }
    socket_t socket() const override { return socket_; }

    /// Waits for the first byte of the next request, and starts its time; false when none came in time.
    bool awaitRequest(std::chrono::seconds idle, std::chrono::milliseconds requestTime) {
        received_.erase(0, taken_);
        taken_ = 0;
        if (received_.empty() && wait(POLLIN, Clock::now() + idle) != Wait::ready)
            return false;
        deadline_ = Clock::now() + requestTime;
        return true;
    }

    /// Receives until the request line and headers are all there, and leaves out their ranges.
    Block readHeaderBlock(std::size_t limit) {
        std::size_t searched = 0;
        for (;;) {
            const auto end = endOfBlock(received_, searched);
            if (end != std::string::npos) {
                if (end > limit)
                    return Block::tooLarge;
                dropRanges(end);
                return Block::complete;
            }
            if (received_.size() > limit)
                return Block::tooLarge;
            // The empty line may have begun in what came last.
            searched = std::max<std::size_t>(received_.size(), 2) - 2;
            const Wait waited = wait(POLLIN, deadline_);
            if (waited != Wait::ready)
                return waited == Wait::late ? Block::late : Block::ended;
            const std::size_t had = received_.size();
            received_.resize(had + readSize);
            const ssize_t got = receive(received_.data() + had, readSize);
            received_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
            if (got <= 0)
                return Block::ended;
        }
    }

    bool late() const { return late_; }

    /// The last reply on this connection, sent even when its request ran late.
    void refuse(int status, std::string_view reason, std::string_view code) {
        const std::string body = "{\"error\":\"" + std::string(code) + "\"}";
        std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
                            "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body;
        for (std::string_view rest = reply; !rest.empty();) {
            const ssize_t sent = wait(POLLOUT, Clock::now() + writeTime) == Wait::ready
                                     ? ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL)
                                     : -1;
            if (sent <= 0)
                return;
            rest.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    /// Ends the sending, and drops what the client still sends for a while, so that it sees the replies.
    void linger() {
        ::shutdown(socket_, SHUT_WR);
        const auto until = Clock::now() + lingerTime;
        std::array<char, readSize> scrap{};
        while (wait(POLLIN, until) == Wait::ready && receive(scrap.data(), scrap.size()) > 0) {
        }
    }

private:
    enum class Wait { ready, late, stopped };

    Wait wait(short events, Clock::time_point until) const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0)
                return Wait::late;
            std::array<pollfd, 2> watched{{{socket_, events, 0}, {stopping_, POLLIN, 0}}};
            const int woken =
                ::poll(watched.data(), watched.size(), static_cast<int>(std::min<long long>(left, INT_MAX)));
            if (woken < 0 && errno == EINTR)
                continue;
            if (woken < 0 || watched[1].revents != 0)
                return Wait::stopped;
            if (watched[0].revents != 0)
                return Wait::ready;
        }
    }

    ssize_t receive(char* data, std::size_t size) const {
        ssize_t got = 0;
        do
            got = ::recv(socket_, data, size, 0);
        while (got < 0 && errno == EINTR);
        return got;
    }

    /// The replies are small, and many ranges of one would make it large.
    void dropRanges(std::size_t end) {
        for (auto line = received_.find('\n') + 1; line < end;) {
            const auto length = received_.find('\n', line) + 1 - line;
            if (isRangeLine(std::string_view(received_).substr(line, length))) {
                received_.erase(line, length);
                end -= length;
            } else {
                line += length;
            }
        }
    }

    int socket_;
    int stopping_;
    std::string received_;  ///< From the start of the request being read.
    std::size_t taken_ = 0; ///< How much of it the library has read.
    Clock::time_point deadline_;
    bool late_ = false;
};

} // namespace

BoundedServer::BoundedServer(HttpLimits limits) : limits_(limits), stopping_(::eventfd(0, EFD_CLOEXEC)) {
    if (stopping_ < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot make the server's stop signal");
    new_task_queue = [] { return new GrowingPool; };
}

BoundedServer::~BoundedServer() {
    ::close(stopping_);
}

void BoundedServer::widenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

void BoundedServer::stopReading() {
    const std::uint64_t once = 1;
    [[maybe_unused]] const auto written = ::write(stopping_, &once, sizeof once);
}

bool BoundedServer::process_and_close_socket(socket_t socket) {
    using Block = Connection::Block;
    Connection connection(socket, stopping_);
    const auto idle = std::chrono::seconds(keep_alive_timeout_sec_);
    for (std::size_t count = 1; count <= keep_alive_max_count_; ++count) {
        // Nothing is left unread when the client went quiet or away.
        if (!connection.awaitRequest(idle, limits_.requestTime))
            return true;
        const Block block = connection.readHeaderBlock(limits_.headerBlock);
        if (block == Block::ended)
            return true;
        bool closed = false;
        const bool answered =
            block == Block::complete &&
            process_request(connection, count == keep_alive_max_count_, closed, [](httplib::Request&) {});
        if (block == Block::tooLarge)
            connection.refuse(431, "Request Header Fields Too Large", "headers_too_large");
        else if (block == Block::late || connection.late())
            connection.refuse(408, "Request Timeout", "request_timeout");
        if (!answered || closed)
            break;
    }
    connection.linger();
    return true;
}

} // namespace service
