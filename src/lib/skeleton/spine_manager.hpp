#pragma once

#include "engine/display/group.hpp"
#include "lib/skeleton/spine_view.hpp"

namespace quillo {

struct SpineMix {
    std::string from;
    std::string to;
    engine::Duration time{};
};

/// Makes skeleton views and animates them every frame. What it loads it keeps for the run of the app.
class SpineManager {
public:
    SpineManager(engine::Stage& stage, Logger& logger);

    /// Starts the updates; later calls do nothing. With the flag, the views posed are logged every second.
    void startup(bool outputActiveSpines = false);

    /// Adds a view to `parent` and registers it. When one of its files is missing or broken, that is
    /// logged and the handle is empty. A skeleton file keeps the scale of its first view.
    engine::Handle<SpineView> createSimpleSpineView(engine::Group& parent, const std::string& skeletonPath,
                                                    const std::string& atlasPath,
                                                    const std::string& imageFolder, double scale = 1,
                                                    const std::vector<SpineMix>& mixes = {});

    /// The same for a rig in the skeleton folder, such as "gull".
    engine::Handle<SpineView> createSpineView(engine::Group& parent, const std::string& rig, double scale = 1,
                                              const std::vector<SpineMix>& mixes = {});

    void registerSpineView(SpineView& view);
    void unregisterSpineView(const SpineView& view);
    void unregisterAllSpineViews();
    /// The registered views that still exist.
    std::size_t viewCount() const;

    /// Advances every registered view, and poses those that are enabled, visible and near the screen.
    void update(const engine::Frame& frame);

private:
    std::shared_ptr<const engine::SkeletonData> skeletonData(const std::string& path, double scale);
    std::optional<engine::ImageSheet> imageSheet(const AtlasPage& page, const std::string& atlasPath,
                                                 const std::filesystem::path& imageFolder);
    bool startsReport(engine::Duration now);

    engine::Stage& stage_;
    Logger& logger_;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons_;
    std::map<std::string, std::shared_ptr<engine::Picture>> pages_;

    /// Those that leave become gaps until the next frame, so that a pass under way is not disturbed.
    std::vector<engine::Handle<SpineView>> views_;

    bool outputActiveSpines_ = false;
    engine::Duration nextReport_{};
    engine::Ticket updates_;
    engine::Scope scope_;
};

} // namespace quillo
