#pragma once

#include "../device_fixture.hpp"
#include "lib/storage/session_generator.hpp"

#include <nlohmann/json.hpp>

namespace support {

class StorageFixture : public DeviceFixture {
protected:
    static constexpr const char* fileName = "appSaveData.json";

    nlohmann::json stored() const { return nlohmann::json::parse(documents.read(fileName)); }

    auto writeCount() const {
        return std::ranges::count_if(system.printed, [](const std::string& line) {
            return line.starts_with("<saveData>: Wrote saveData");
        });
    }

    engine::Diagnostics diagnostics;
    engine::Scheduler scheduler{diagnostics};
    engine::Random random{7};
    quillo::SessionGenerator generator{system, scheduler, random};
};

} // namespace support
