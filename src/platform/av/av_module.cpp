/*
 * Exports the table of functions through an unmangled symbol; the table is static, so the pointer
 * holds while the library stays loaded.
 */
#include "platform/av/av_module.hpp"

#include "platform/av/av_film.hpp"
#include "platform/av/av_sound.hpp"

extern "C" __attribute__((visibility("default"))) const platform::av::Module* quilloAvModule() {
    static constexpr platform::av::Module module{.makeFilmFiles = platform::av::makeFilmFiles,
                                                 .decodeStereo = platform::av::decodeStereo};
    return &module;
}
