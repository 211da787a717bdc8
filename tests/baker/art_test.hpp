/*
 * Gives the baker's tests one temporary folder for sources, one for products, and helpers that
 * fill the first, bake it into the second and read the result. An update is an attempt that also
 * expects no error. Both folders last as long as the test, so a further call bakes its changes on
 * top of what earlier calls left.
 */
#pragma once

#include "baker/bakery.hpp"
#include "baker/image.hpp"
#include "support/temp_folder.hpp"

#include <gmock/gmock.h>

#include <map>

namespace baker {

using Files = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// A pixel holds alpha in its top byte, then red, green and blue, so opaque red is 0xffff0000 and
// an untouched pixel is 0.
constexpr std::uint32_t red = 0xffff0000, blue = 0xff0000ff, clear = 0;

inline std::string svg(const std::string& viewBox, const std::string& content) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")" + viewBox + "\">" + content + "</svg>";
}

inline std::string score(const std::string& header, const std::string& notes) {
    return "X:1\nM:4/4\nL:1/4\nQ:1/4=120\n" + header + "K:C\n%%MIDI program 12\n" + notes + "\n";
}

inline std::uint32_t pixelAt(const Image& image, int x, int y) {
    return image.pixels()[y * image.size().width + x];
}

/// An art folder with a small style sheet, and the assets baked from it.
class ArtTest : public testing::Test {
protected:
    ArtTest() { art.write("style.css", ".red { fill: #f00 } .blue { fill: #00f }"); }

    Outcome attempt(const Files& changes = {}) const {
        for (const auto& [name, content] : changes)
            art.write(name, content);
        return bake(art.path(), assets.path());
    }

    /// Bakes, expects no error, and gives the sources that were baked.
    Names update(const Files& changes = {}) const {
        const Outcome outcome = attempt(changes);
        EXPECT_THAT(outcome.errors, testing::IsEmpty());
        return outcome.baked;
    }

    Image picture(const std::string& name) const { return Image::fromPng(assets.read(name)); }

    // Leaves out the ledger, which the baker keeps beside the products, and sorts because a
    // directory is listed in no set order.
    Names products() const {
        Names names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets.path()))
            if (entry.is_regular_file() && entry.path().filename() != ".ledger.json")
                names.push_back(entry.path().lexically_relative(assets.path()));
        std::ranges::sort(names);
        return names;
    }

    support::TempFolder art;
    support::TempFolder assets;
};

} // namespace baker
