#pragma once

#include "lib/utils/logger.hpp"
#include "support/temp_folder.hpp"
#include "support/test_system.hpp"

#include <gmock/gmock.h>

namespace support {

/// A device with empty folders, and a logger that prints every channel.
class DeviceFixture : public testing::Test {
protected:
    DeviceFixture() { logger.initChannels(std::vector<std::string>{"all"}); }

    TempFolder assets;
    TempFolder documents;
    TestSystem system{{assets.path(), documents.path()}};
    quillo::Logger logger{system};
};

} // namespace support
