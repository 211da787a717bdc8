#include "application/image_suffix.hpp"

namespace quillo {

std::string imageSuffixFor(const engine::Screen& screen, std::string_view deviceModel) {
    // A device's height is measured with it held upright.
    const int pixelHeight = std::max(screen.window().width, screen.window().height);
    if (pixelHeight > 1024)
        return "";
    const double smallestScale = deviceModel.starts_with("iPad") && pixelHeight == 1024 ? 0.5 : 0.4;
    return screen.scale() >= smallestScale ? "@2" : "";
}

} // namespace quillo
