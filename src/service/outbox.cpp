/*
 * Each mail is written to a hidden temporary file, forced to disk and then renamed to its `.eml`
 * name. When a step after the file's creation fails, the temporary file is removed and the error
 * is thrown with the system's reason.
 */
#include "service/outbox.hpp"

#include "service/private_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace service {
namespace {

// Takes its reason from `errno`, so nothing that may change `errno` can come between the failed
// call and this one.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

/// A header line cannot be allowed to break into two.
std::string oneLine(std::string text) {
    for (char& sign : text)
        if (sign == '\r' || sign == '\n')
            sign = ' ';
    return text;
}

void writeAll(int descriptor, const std::string& text, const std::filesystem::path& file) {
    std::size_t written = 0;
    while (written < text.size()) {
        // One call may take only a part: if 4 of 10 bytes go out, the next starts at offset 4 with
        // 6 left.
        const auto result = ::write(descriptor, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            fail("Cannot write", file);
        written += static_cast<std::size_t>(result);
    }
}

} // namespace

Outbox::Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {
    makePrivateFolder(folder_);
    // It holds reset tokens, so it is made private even when it was there before.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

std::filesystem::path Outbox::send(const Mail& mail) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
    // The counter tells apart two mails of the same microsecond, and the process id those of two
    // processes sharing the folder.
    const std::string name =
        std::to_string(stamp) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++sent_);
    // Kept in the same folder as the final file, because a rename is atomic only within one file
    // system.
    const auto temporary = folder_ / ("." + name + ".tmp");
    auto file = folder_ / (name + ".eml");

    const std::string text =
        "To: " + oneLine(mail.to) + "\nSubject: " + oneLine(mail.subject) + "\n\n" + mail.body;
    // `O_EXCL` makes an existing file of this name an error instead of writing into it.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        fail("Cannot make", temporary);
    try {
        // The umask may only have taken rights away; this makes the file exactly private.
        if (::fchmod(descriptor, 0600) != 0)
            fail("Cannot protect", temporary);
        writeAll(descriptor, text, temporary);
        if (::fsync(descriptor) != 0)
            fail("Cannot write", temporary);
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        // The exception took its copy of `errno` when it was made, so the clean-up above cannot
        // change the reason.
        throw;
    }
    if (::close(descriptor) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        // Here `unlink` runs before the exception is made and may overwrite `errno`, so the reason
        // is kept and put back.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        fail("Cannot write", file);
    }
    return file;
}

} // namespace service
