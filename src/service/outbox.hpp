#pragma once

#include <atomic>
#include <filesystem>
#include <string>

namespace service {

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

/// Mail that would be sent, as one private file for each in a private folder. Nothing is really sent.
class Outbox {
public:
    /// Makes the folder when it is missing; throws std::runtime_error when it cannot.
    explicit Outbox(std::filesystem::path folder);

    /// Writes the mail whole or not at all, so that a reader never sees half of one; returns its file.
    std::filesystem::path send(const Mail& mail);

private:
    std::filesystem::path folder_;
    std::atomic<unsigned> sent_ = 0;
};

} // namespace service
