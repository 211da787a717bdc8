#pragma once

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace baker {

/// Owns an open file descriptor.
class Descriptor {
public:
    /// Takes the result of the call that opened it, and throws when that failed.
    explicit Descriptor(int number) : number_(number) {
        if (number < 0)
            throw std::system_error(errno, std::generic_category());
    }
    ~Descriptor() { close(number_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return number_; }

private:
    int number_;
};

} // namespace baker
