/*
 * Loads one of the game's libraries and looks up a single entry in it. The file beside the running
 * program is tried before the built one, and the handle is not closed, so the returned address
 * stays valid.
 */
#include "platform/own_library.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace platform {

void* entryOfOwnLibrary(const char* fileName, const std::filesystem::path& built, const char* entry,
                        const std::string& what) {
    std::error_code ignored;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / fileName;
    void* library = nullptr;
    for (const std::filesystem::path& file : {beside, built})
        if ((library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)))
            break;
    // With both files refused, `dlerror` tells of the last one tried, the built one.
    if (!library)
        throw std::runtime_error(what + ": " + dlerror());
    void* found = dlsym(library, entry);
    if (!found)
        throw std::runtime_error(what + ": " + fileName + " is not the game's own");
    return found;
}

} // namespace platform
