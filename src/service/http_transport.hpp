#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace service {

/// What a client may ask of the server's memory and time.
struct HttpLimits {
    /// The request line and the headers together.
    std::size_t headerBlock = std::size_t{64} * 1024;
    /// How long a request may take to arrive whole, headers and body, from its first byte.
    std::chrono::milliseconds requestTime{10'000};
    /// The large bodies that were read and are not yet answered, all together: as much as four of the
    /// largest.
    std::size_t heldBodies = std::size_t{64} * 1024 * 1024;
};

/// The library's server, with the connections read by code of our own: a header block is measured before the
/// library parses it, a request that does not arrive whole in time is ended, and each connection has a thread
/// of its own, so that a slow client holds back nobody but itself.
class BoundedServer final : public httplib::Server {
public:
    explicit BoundedServer(HttpLimits limits);
    ~BoundedServer() override;
    BoundedServer(const BoundedServer&) = delete;
    BoundedServer& operator=(const BoundedServer&) = delete;

    /// For after binding: the library leaves room for only five connections that wait to be accepted, and
    /// one beyond them waits a second for its handshake to be tried again.
    void widenBacklog();

    /// Ends every wait on a client at once, so that stopping need not wait for slow ones.
    void stopReading();

private:
    bool process_and_close_socket(socket_t socket) override;

    HttpLimits limits_;
    int stopping_ = -1; ///< Readable once the server stops.
};

} // namespace service
