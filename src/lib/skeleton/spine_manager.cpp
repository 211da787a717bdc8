/*
 * Builds skeleton views from a rig, an atlas and the page pictures, and moves them forward on each
 * frame. Creation gathers all the assets before it adds a view to the parent, so a missing one
 * gives an empty handle and no half-made view. The views are held by handles in views_, which
 * update walks once startup has hooked it to the frame event. Animation callbacks may add,
 * unregister or destroy views during that walk, so slots are emptied at once but removed only at
 * the start of the next update.
 */
#include "lib/skeleton/spine_manager.hpp"

#include "engine/display/stage.hpp"
#include "engine/skeleton/skeleton_reader.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/read_asset.hpp"

namespace quillo {
namespace {

using engine::Bounds;
using engine::Screen;
using namespace std::chrono_literals;

bool needsPose(const SpineView& view) {
    if (!view.animationEnabled || !view.isShown())
        return false;
    // Tests only the origin of the view, with a wide margin for parts that reach far from it: with
    // content 1000 wide, an origin 900 from the centre is still posed and one at 1000 is not.
    const engine::Vec2 offCentre = view.localToContent({}) - Screen::centre;
    return std::abs(offCentre.x) < Screen::content.width && std::abs(offCentre.y) < Screen::content.height;
}

/// Nothing unless the region has a place, and that lies on its page.
std::optional<Bounds> placeOf(const AtlasRegion& region, engine::Size page) {
    if (!region.x || !region.y || !region.width || !region.height)
        return std::nullopt;
    const Bounds place = Bounds::at({*region.x, *region.y}, {*region.width, *region.height});
    // The two are equal only if no part sticks out: on a page 64 wide, a region at x 60 with width
    // 8 is cut to 4 and so refused.
    const bool onPage = !place.empty() && Bounds::at({}, page).intersection(place) == place;
    return onPage ? std::optional(place) : std::nullopt;
}

} // namespace

SpineManager::SpineManager(engine::Stage& stage, Logger& logger)
    : stage_(stage), logger_(logger), scope_(stage.scheduler()) {}

void SpineManager::startup(bool outputActiveSpines) {
    // A second subscription would advance every view twice a frame. A repeated call therefore
    // changes nothing, not even the report setting.
    if (updates_.active())
        return;
    outputActiveSpines_ = outputActiveSpines;
    updates_ =
        scope_.on(stage_.scheduler().enterFrame, [this](const engine::Frame& frame) { update(frame); });
}

engine::Handle<SpineView> SpineManager::createSimpleSpineView(engine::Group& parent,
                                                              const std::string& skeletonPath,
                                                              const std::string& atlasPath,
                                                              const std::string& imageFolder, double scale,
                                                              const std::vector<SpineMix>& mixes) {
    auto data = skeletonData(skeletonPath, scale);
    stage_.diagnostics().lookup.emit({.kind = "rig", .name = skeletonPath, .found = data != nullptr});
    // Without a rig the atlas is neither read nor reported as a lookup; the check of atlas below
    // then covers both failures.
    auto atlas = data ? getAtlasInfo(stage_.ports().system.folders(), logger_, atlasPath) : std::nullopt;
    if (data)
        stage_.diagnostics().lookup.emit({.kind = "atlas", .name = atlasPath, .found = atlas.has_value()});
    if (!atlas)
        return {};

    SpineView::Rig rig{skeletonPath, std::move(data), std::move(*atlas)};
    // One sheet for each page and in the same order, so a region's sheetIndex, less one, finds its
    // sheet.
    for (const AtlasPage& page : rig.atlasInfo.sheets) {
        auto sheet = imageSheet(page, atlasPath, imageFolder);
        if (!sheet)
            return {};
        rig.imageSheets.push_back(std::move(*sheet));
    }

    auto& view = parent.add<SpineView>(logger_, std::move(rig));
    // A mix that cannot be set is logged, but the view is still made.
    for (const auto& [from, to, time] : mixes)
        if (!view.animationStateData.setMix(from, to, time))
            logger_.print("error", skeletonPath + ": lacks an animation of the mix from", from, "to", to);
    registerSpineView(view);
    return view;
}

engine::Handle<SpineView> SpineManager::createSpineView(engine::Group& parent, const std::string& rig,
                                                        double scale, const std::vector<SpineMix>& mixes) {
    const std::string folder = assets::spinesDir + rig;
    return createSimpleSpineView(parent, folder + "/skeleton.json", folder + "/skeleton.atlas", folder, scale,
                                 mixes);
}

std::shared_ptr<const engine::SkeletonData> SpineManager::skeletonData(const std::string& path,
                                                                       double scale) {
    auto& data = skeletons_[path];
    const auto read = [scale](std::string_view json) { return engine::readSkeleton(json, scale); };
    // A failed read leaves null in the map, so the next call for this path tries again; a
    // successful one is shared by later views.
    if (!data)
        data = readAsset(stage_.ports().system.folders(), logger_, path, read).value_or(nullptr);
    return data;
}

std::optional<engine::ImageSheet> SpineManager::imageSheet(const AtlasPage& page,
                                                           const std::string& atlasPath,
                                                           const std::filesystem::path& imageFolder) {
    const auto refuse = [&](const std::string& why) {
        logger_.print("error", atlasPath + ": " + why);
        return std::nullopt;
    };
    const std::string file = imageFolder / page.fileName;
    engine::ImageSheet sheet{pages_[file] = stage_.pictures().get(file)};
    if (!sheet.picture)
        return refuse("cannot load " + file);

    // The atlas counts in the page's stated size, which need not be that of the picture.
    const engine::Size actual = sheet.picture->size();
    // Without a stated size the picture's own is used, which makes the factors below 1 and avoids
    // a division by zero.
    const engine::Size stated =
        page.width > 0 && page.height > 0 ? engine::Size{page.width, page.height} : actual;
    // With a stated size of 1024 by 512 and a picture of 512 by 256 both factors are 0.5, so a
    // region at (100, 40) of 60 by 20 lands at (50, 20) with 30 by 10.
    const auto toPicture =
        engine::Transform::of({}, 0, {actual.width / stated.width, actual.height / stated.height});
    for (const auto& [name, region] : page.frames) {
        const auto place = placeOf(region, stated);
        if (!place)
            return refuse(name + " has no place on its page");
        // The regions come in order of name, not of index, so the list grows to the highest index
        // so far and never shrinks. If index 3 comes first, it makes three slots and fills the
        // last.
        sheet.frames.resize(std::max<std::size_t>(sheet.frames.size(), region.frameIndex));
        sheet.frames[region.frameIndex - 1] = toPicture(*place);
    }
    return sheet;
}

void SpineManager::registerSpineView(SpineView& view) {
    // A view listed twice would be advanced twice a frame.
    if (std::ranges::find(views_, &view, &engine::Handle<SpineView>::get) == views_.end())
        views_.emplace_back(view);
}

void SpineManager::unregisterSpineView(const SpineView& view) {
    // Empties the slot and does not erase it: a callback may call this during update, whose loop
    // relies on its positions and on the count taken at its start.
    std::ranges::replace(views_, &view, engine::Handle<SpineView>(), &engine::Handle<SpineView>::get);
}

void SpineManager::unregisterAllSpineViews() {
    std::ranges::fill(views_, engine::Handle<SpineView>());
}

// Skips emptied slots, which may remain until the next update.
std::size_t SpineManager::viewCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(views_, [](const auto& view) { return bool(view); }));
}

void SpineManager::update(const engine::Frame& frame) {
    std::erase_if(views_, [](const auto& view) { return !view; });
    // Asked once a frame, before the loop, because a true answer also sets the time of the next
    // report.
    const bool reports = startsReport(frame.time);
    int posed = 0;
    // NOLINTNEXTLINE(modernize-loop-convert): a callback may add views.
    for (std::size_t i = 0, registered = views_.size(); i < registered; ++i) {
        bool moved = false; // Its last step still shows in the pose.
        if (SpineView* view = views_[i].get()) {
            // Read before the step, since an animation that ends in this step no longer counts as
            // animating after it, yet its final pose still needs a frame.
            moved = view->animationState.isAnimating();
            stage_.diagnostics()([&] { view->animationState.advance(frame.step); });
        }

        SpineView* view = views_[i].get(); // A callback may have destroyed it.
        if (!view)
            continue;
        // A view out of sight has already been advanced above; it only goes without a pose, a
        // wake-up and a line in the report.
        if (!needsPose(*view))
            continue;
        // The animations of what is hidden run on when the screen next wakes, and their listeners hear
        // them then: only what is seen keeps the screen awake.
        if (view->animationState.isAnimating())
            stage_.scheduler().requestTick();
        view->animationState.apply(view->skeleton);
        if (moved)
            stage_.scheduler().requestFrame();
        if (reports)
            logger_.print("spineManager", "  " + std::to_string(++posed) + ". " + view->path);
    }
}

bool SpineManager::startsReport(engine::Duration now) {
    if (!outputActiveSpines_ || now < nextReport_)
        return false;
    // Counted from this report and not from the time it was due, so a long pause brings one report
    // and no burst: after one at 5.0 s the next comes with the first frame at 6.0 s or later.
    nextReport_ = now + 1s;
    logger_.print("spineManager", "active spines:");
    return true;
}

} // namespace quillo
