/*
 * Gives the engine its view of the desktop: folders, device facts, clock, random bytes, memory
 * use, links, mail, text input and clipboard. makeSystem makes the documents folder first, because
 * the constructor then locks that folder and reads or writes the device id inside it. Web links,
 * store pages and mail go through openUrl, which checks the scheme and escapes stray bytes before
 * the desktop sees them. The lock is a member, so it is held as long as the system object lives.
 */
#include "platform/desktop_system.hpp"

#include "engine/ports/http.hpp"
#include "platform/desktop_handlers.hpp"
#include "platform/device_facts.hpp"
#include "platform/environment.hpp"
#include "platform/mailto.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Folders that are there already keep their permissions.
void makePrivateFolders(const fs::path& folder) {
    // mkdir makes one level at a time, so for /a/b this tries /, /a and /a/b. Results are ignored:
    // a level that exists merely fails with EEXIST, and a folder that cannot be made is one the
    // lock cannot open, which it tolerates.
    fs::path reached;
    for (const fs::path& name : folder) {
        reached /= name;
        mkdir(reached.c_str(), S_IRWXU);
    }
}

/// One game at a time on a documents folder, or each overwrites the other's save. The kernel lets go of the
/// lock when the process ends, however it ends.
class FolderLock {
public:
    // Does not wait for the lock: only another holder, seen as EWOULDBLOCK, stops the start.
    // O_CLOEXEC keeps the descriptor from programs that are started later, which would otherwise
    // hold the lock after the game ends.
    explicit FolderLock(const fs::path& folder)
        : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // A folder that cannot be opened or locked plays unguarded, as one that cannot be written does.
        if (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            // No destructor runs for an object whose constructor throws, so the descriptor is
            // closed here.
            close(descriptor_);
            throw std::runtime_error("Quillo is already running with the documents folder " +
                                     folder.string());
        }
    }
    ~FolderLock() {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_;
};

bool startsWithScheme(const std::string& url, std::string_view scheme) {
    return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

/// Escapes what cannot stand in a URL, and leaves its structure and its escapes alone.
std::string escapeStrayBytes(std::string_view url) {
    // "%" counts as structure, so that "%20" does not turn into "%2520".
    constexpr std::string_view structure = ":/?#[]@!$&'()*+,;=%";
    std::string escaped;
    for (const char c : url)
        escaped +=
            structure.find(c) == std::string_view::npos ? engine::percentEncode({&c, 1}) : std::string{c};
    return escaped;
}

class DesktopSystem final : public engine::System {
public:
    DesktopSystem(engine::Folders folders, std::string storeUrl)
        : folders_(std::move(folders)),
          lock_(folders_.documents),
          device_(readDeviceFacts(folders_.documents)),
          storeUrl_(std::move(storeUrl)) {}

    const engine::DeviceFacts& device() const override { return device_; }
    const engine::Folders& folders() const override { return folders_; }

    std::chrono::system_clock::time_point wallClock() const override {
        return std::chrono::system_clock::now();
    }

    void secureRandom(std::span<std::uint8_t> bytes) override {
        for (std::size_t done = 0; done < bytes.size();) {
            // getrandom may deliver fewer bytes than asked for, or none when a signal interrupts
            // it, so the loop goes on from what is done. Other errors throw, so a buffer is never
            // returned half filled.
            const ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
            if (got < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "getrandom");
            done += got > 0 ? static_cast<std::size_t>(got) : 0;
        }
    }

    std::size_t memoryInUse() const override {
        // Blocks with pages of their own are counted apart from the heap. Large pictures live
        // there, so the second term must not be dropped.
        const auto heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    }

    void print(std::string_view line) override { std::cout << line << '\n' << std::flush; }

    // Other schemes would have the desktop open local files or start programs.
    bool openUrl(const std::string& url) override {
        const bool hasTaker = startsWithScheme(url, "http://") || startsWithScheme(url, "https://") ||
                              (startsWithScheme(url, "mailto:") && hasMailProgram());
        return hasTaker && openOnDesktop(escapeStrayBytes(url));
    }

    bool openStorePage(const engine::StorePage& page) override {
        // The id is encoded so that a "/" or "?" in it cannot change the URL's structure.
        return openUrl(storeUrl_ + engine::percentEncode(page.appId));
    }

    bool composeMail(const engine::Mail& mail) override { return openUrl(mailtoUrl(mail)); }

    void startTextInput(const engine::PixelRect& area, engine::InputType) override {
        SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    }

    void stopTextInput() override { SDL_StopTextInput(); }

    std::string clipboardText() const override {
        // SDL's text must be given back with SDL_free, hence the copy. Null becomes the empty
        // text.
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }

    void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

private:
    // Members are initialised in this order: the lock and the device facts read folders_, and the
    // lock comes before the facts so that a second game throws before it touches the device id.
    engine::Folders folders_;
    FolderLock lock_;
    engine::DeviceFacts device_;
    std::string storeUrl_;
};

} // namespace

fs::path defaultDocumentsFolder() {
    return userDataFolder() / "quillo";
}

fs::path defaultAssetsFolder() {
    std::error_code ignored;
    // If the link cannot be read, the path is empty and the result is "assets" in the working
    // directory.
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "assets";
}

std::unique_ptr<engine::System> makeSystem(engine::Folders folders, std::string storeUrl) {
    makePrivateFolders(folders.documents);
    return std::make_unique<DesktopSystem>(std::move(folders), std::move(storeUrl));
}

} // namespace platform
