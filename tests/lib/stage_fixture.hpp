#pragma once

#include "engine/ports/image_files.hpp"
#include "lib/utils/logger.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace support {

/// A running engine with an empty asset folder, and a logger that prints every channel.
class StageFixture : public testing::Test {
protected:
    StageFixture() {
        logger.initChannels(std::vector<std::string>{"all"});
        takeLog();
    }

    void writePicture(const std::filesystem::path& name, const engine::Bitmap& bitmap) {
        driver.engine().ports.images.savePng(bitmap, assets.write(name, ""));
    }

    std::vector<std::string> takeLog() { return std::exchange(driver.system().printed, {}); }

    /// What drawing one frame costs.
    engine::Painter::Counts countFrame() {
        const auto before = driver.stage().painter().counts();
        driver.engine().draw();
        const auto after = driver.stage().painter().counts();
        return {after.batches - before.batches, after.triangles - before.triangles,
                after.passes - before.passes};
    }

    TempFolder assets;
    Driver driver{{.assets = assets.path()}};
    quillo::Logger logger{driver.system()};
};

} // namespace support
