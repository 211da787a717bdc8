/*
 * Parses the text of an atlas, line by line, into pages and their regions. A line with text after
 * a blank one names a new page; after that, an unindented line is a field of the page or the name
 * of a region, and an indented one is a field of the region last named. Parsing thus depends on
 * the order of lines, with the last sheet and region_ as the current targets. A malformed line
 * ends it with a FormatError that carries the line number.
 */
#include "lib/skeleton/spine_atlas_reader.hpp"

#include "lib/utils/read_asset.hpp"
#include "lib/utils/string_util.hpp"

#include <sstream>

namespace quillo {
namespace {

class AtlasParser {
public:
    // Callable only on a temporary or moved parser, because it gives its atlas away at the end.
    AtlasInfo parse(const std::string& text) && {
        std::istringstream lines(text);
        for (bool followsBlank = false; std::getline(lines, line_);) {
            ++lineNumber_;
            // Files with CRLF line ends would otherwise keep the "\r" in names and values.
            if (line_.ends_with('\r'))
                line_.pop_back();
            const bool blank = line_.find_first_not_of(whitespace) == std::string::npos;
            if (!blank && followsBlank)
                startPage();
            else if (!blank)
                readLine();
            followsBlank = blank;
        }
        if (atlas_.sheets.empty())
            throw engine::FormatError("has no page");
        return std::move(atlas_);
    }

private:
    [[noreturn]] void refuse(const std::string& why) const {
        throw engine::FormatError("line " + std::to_string(lineNumber_) + ": " + why);
    }

    void startPage() {
        atlas_.sheets.push_back({line_});
        // The old region belongs to the page before. Clearing it restarts the frame count at 1 and
        // keeps indented lines from reaching it before this page names a region.
        region_ = nullptr;
    }

    void startRegion(AtlasPage& page) {
        // Counted before the entry is written, since a repeated name reuses its entry: a, b, a
        // leaves b with 2 and a with 3. Map entries stay in place as others are added, so region_
        // remains valid.
        const int frameIndex = region_ ? region_->frameIndex + 1 : 1;
        region_ = &page.frames[line_];
        *region_ = {line_, frameIndex, static_cast<int>(atlas_.sheets.size())};
    }

    void readLine() {
        // No blank line can come before the first line, so text there starts no page and is passed
        // over.
        if (lineNumber_ == 1)
            return;
        if (atlas_.sheets.empty())
            refuse("comes before any page; a page starts after a blank line");
        if (whitespace.find(line_.front()) == std::string_view::npos)
            readPageLine(atlas_.sheets.back());
        else if (region_)
            readRegionLine(*region_);
    }

    // An unindented line with none of these prefixes is taken as the name of a region.
    void readPageLine(AtlasPage& page) {
        if (const auto size = field("size:"))
            std::tie(page.width, page.height) = pair(*size);
        else if (const auto format = field("format:"))
            page.format = *format;
        else if (const auto filter = field("filter:"))
            page.filter = filter;
        else if (const auto repeats = field("repeat:"))
            page.repeats = repeats;
        else
            startRegion(page);
    }

    // The prefixes include the two spaces of the indent. A line that matches none is ignored, and
    // fields not given stay absent.
    void readRegionLine(AtlasRegion& region) const {
        if (const auto rotate = field("  rotate:"))
            region.rotate = *rotate == "true";
        else if (const auto xy = field("  xy:"))
            std::tie(region.x, region.y) = pair(*xy);
        else if (const auto size = field("  size:"))
            std::tie(region.width, region.height) = pair(*size);
        else if (const auto orig = field("  orig:"))
            std::tie(region.origX, region.origY) = pair(*orig);
        else if (const auto offset = field("  offset:"))
            std::tie(region.offsetX, region.offsetY) = pair(*offset);
        else if (const auto index = field("  index:"))
            region.index = number(*index);
    }

    /// The value of the line, if it has this prefix.
    std::optional<std::string_view> field(std::string_view prefix) const {
        if (!line_.starts_with(prefix))
            return std::nullopt;
        const auto value = std::string_view(line_).substr(prefix.size());
        // Drops one space after the colon: "size: 64,32" gives "64,32". The result points into
        // line_, so it has to be used or copied before the next line is read.
        return value.substr(value.starts_with(' ') ? 1 : 0);
    }

    double number(std::string_view text) const {
        const auto value = textToNumber(text);
        if (!value)
            refuse("expected a number");
        return *value;
    }

    std::pair<double, double> pair(std::string_view text) const {
        const auto comma = text.find(',');
        if (comma == std::string_view::npos)
            refuse("expected two numbers");
        // "2, 5" is cut into "2" and " 5"; one bad half refuses the whole line.
        return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
    }

    AtlasInfo atlas_;
    AtlasRegion* region_ = nullptr;
    std::string line_;
    int lineNumber_ = 0;
};

} // namespace

std::optional<AtlasInfo> getAtlasInfo(const engine::Folders& folders, Logger& logger,
                                      const std::string& path) {
    return readAsset(folders, logger, path,
                     [](const std::string& text) { return AtlasParser().parse(text); });
}

} // namespace quillo
