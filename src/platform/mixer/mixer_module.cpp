/*
 * Fills the mixer library's table with its four functions and hands it out through one exported C
 * entry. The table is static, so the pointer stays good as long as the library is loaded.
 */
#include "platform/mixer/mixer_module.hpp"

#include "platform/mixer/mixer_device.hpp"

extern "C" __attribute__((visibility("default"))) const platform::mixer::Module* quilloMixerModule() {
    static constexpr platform::mixer::Module module{.open = platform::mixer::openDevice,
                                                    .close = platform::mixer::closeDevice,
                                                    .makeAudio = platform::mixer::makeMixerAudio,
                                                    .mapSound = platform::mixer::mapSound};
    return &module;
}
