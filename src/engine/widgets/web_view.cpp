/*
 * Shows an HTML page from a file or a string in a scrolling box. load() and loadHtml() keep the
 * source in html_; layOutAgain() turns it into a document as wide as the box, and show() gives
 * that to the Page inside the scroll view. Page draws it as a column of textures, made when they
 * come into sight. A tap on a link goes to follow(), which offers it to urlRequest before it loads
 * a file or asks the system.
 */
#include "engine/widgets/web_view.hpp"

#include "engine/display/shapes.hpp"
#include "engine/display/stage.hpp"
#include "engine/ports/system.hpp"
#include "engine/widgets/scroll_view.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

constexpr double tapDistance = 24; // As far as a tap may wobble before it becomes a drag.
constexpr double tilePixels = 512;

// As a text's: the screen's scale times a power of two, so that a zoom does not redraw at every step.
double resolutionFor(double drawnScale, double screenScale) {
    // Taking off 0.25 lets a picture be stretched by up to about 1.19 before the next octave: a
    // ratio of 1.1 stays at 1, 1.5 goes to 2. The clamp keeps it between a quarter and four times
    // the screen's scale.
    const double octave = std::ceil(std::log2(drawnScale / screenScale) - 0.25);
    return screenScale * std::exp2(std::clamp(octave, -2.0, 2.0));
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

/// "mailto" of "mailto:a@b.org"; empty for a link without a scheme, which names a file.
std::string schemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    // A colon behind a slash belongs to a path: in "a/b:c" it stands at 3, the slash at 1. Without
    // any of the three characters, npos is greater than any colon.
    if (colon == std::string_view::npos || colon == 0 || colon > url.find_first_of("/?#"))
        return {};
    const bool valid = std::ranges::all_of(url.substr(0, colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    return valid ? lowered(url.substr(0, colon)) : std::string();
}

std::string withoutQuery(std::string_view path) {
    return std::string(path.substr(0, path.find_first_of("?#")));
}

} // namespace

/// The laid-out page, drawn in bands as they come into sight.
class WebView::Page : public Node {
public:
    Page(Stage& stage, WebView& view) : Node(stage), view_(view) { anchor = {0, 0}; }

    void show(std::unique_ptr<HtmlDocument> document, double pageScale) {
        document_ = std::move(document);
        const Size pageSize = document_ ? document_->size() : Size{};
        size_ = {pageSize.width * pageScale, pageSize.height * pageScale};
        pageScale_ = pageScale;
        // The bands are known by index alone, so those of the old document must go.
        tiles_.clear();
    }

    Size size() const { return size_; }

    Bounds localBounds() const override { return anchored(size_); }

private:
    void draw(Painter& painter, const Placement& placement) override {
        if (!document_ || size_.width <= 0 || size_.height <= 0)
            return;
        Renderer& renderer = stage().ports().renderer;
        // What runs wider than the box is cut off at its edge, and so is never drawn.
        const double width = std::min(size_.width, view_.size.width);
        const double widest = std::min(renderer.largestTextureSide(), 4096);
        // Capped so that a band's width fits one texture: 1024 wide with a largest side of 2048
        // gives at most 2.
        const double resolution = std::min(
            resolutionFor(placement.toPixels.largestScale(), stage().screen().scale()), widest / width);
        // A band's height depends on the resolution, so the same index would now mean another
        // stretch of the page.
        if (resolution != resolution_) {
            tiles_.clear();
            resolution_ = resolution;
        }

        Placement placed = placement;
        if (placed.toPixels.isUpright()) // Between two pixels the letters would blur.
            placed.toPixels.origin = {std::round(placed.toPixels.origin.x),
                                      std::round(placed.toPixels.origin.y)};
        // At resolution 2 a band is 256 high, so a page of 600 has three, the last 88 high.
        const double tileHeight = tilePixels / resolution;
        const int count = static_cast<int>(std::ceil(size_.height / tileHeight));
        int first = count;
        int last = -1;
        for (int index = 0; index < count; ++index) {
            const Bounds band{0, index * tileHeight, width, std::min((index + 1) * tileHeight, size_.height)};
            if (!painter.sees(placed.toPixels(band)))
                continue;
            first = std::min(first, index);
            last = index;
            auto& tile = tiles_[index];
            if (!tile) {
                const Bounds area{band.xMin / pageScale_, band.yMin / pageScale_, band.xMax / pageScale_,
                                  band.yMax / pageScale_};
                const Bitmap bitmap = document_->render(area, resolution * pageScale_);
                // The empty entry stays in tiles_, so the next draw tries again.
                if (bitmap.size.width <= 0 || bitmap.size.height <= 0)
                    continue;
                tile = renderer.makeTexture(bitmap);
            }
            // The quad is sized by the texture's real pixels, not the band, so that a bitmap of
            // rounded size is not stretched.
            const PixelSize pixels = tile->size();
            painter.quad(
                tile.get(), wholeTexture,
                Bounds::at({band.xMin, band.yMin}, {pixels.width / resolution, pixels.height / resolution}),
                placed);
        }
        // The bands just out of sight stay for the next frames of a scroll; the rest go.
        std::erase_if(tiles_,
                      [&](const auto& tile) { return tile.first < first - 1 || tile.first > last + 1; });
    }

    bool handleTouch(const Touch& touch) override {
        if (touch.phase == TouchPhase::ended && (touch.position - touch.start).length() <= tapDistance &&
            document_) {
            // Kept as a copy, since follow() may load another page and destroy document_.
            const std::string url = document_->linkAt(contentToLocal(touch.position) / pageScale_);
            if (!url.empty())
                view_.follow(url);
        }
        return true; // What touches the page stays with it.
    }

    WebView& view_;
    std::unique_ptr<HtmlDocument> document_;
    Size size_;
    double pageScale_ = 1;
    // Pixels to a unit of the view, as tiles_ were made; 0 before the first draw.
    double resolution_ = 0;
    std::map<int, std::unique_ptr<Texture>> tiles_;
};

WebView::WebView(Stage& stage, Size size)
    : Container(stage, size),
      backdrop_(add<Rect>(size)),
      scroller_(add<ScrollView>(size)),
      page_(scroller_.content().add<Page>(*this)) {
    place();
}

WebView::~WebView() = default;

void WebView::load(const std::filesystem::path& file) {
    file_ = file;
    folder_ = file.parent_path();
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    // rdbuf() leaves the state of stream alone, so what is tested below is whether the file
    // opened; an empty file just shows an empty page.
    text << stream.rdbuf();
    stage().diagnostics().lookup.emit({.kind = "page", .name = file.native(), .found = bool(stream)});
    if (!stream) {
        // Otherwise a change of size would lay out the page before this one again.
        html_.clear();
        show(nullptr);
        stage().diagnostics().problem.emit("Could not load the page " + file.string());
        return;
    }
    html_ = std::move(text).str();
    layOutAgain();
    urlRequest.emit({file.string(), UrlRequestType::other});
}

void WebView::loadHtml(const std::string& html, std::filesystem::path folder) {
    file_.clear();
    folder_ = std::move(folder);
    html_ = html;
    layOutAgain();
    urlRequest.emit({"", UrlRequestType::other});
}

double WebView::pageHeight() const {
    return page_.size().height;
}

double WebView::scrollOffset() const {
    return -scroller_.contentPosition();
}

void WebView::draw(Painter& painter, const Placement& placement) {
    if (size != laidOutSize_)
        layOutAgain();
    place();
    Container::draw(painter, placement);
}

void WebView::layOutAgain() {
    // Set before anything can fail, so that draw() does not try a broken page again each frame,
    // only after a change of size.
    laidOutSize_ = size;
    if (html_.empty())
        return show(nullptr);
    HtmlStyle laidOut = style;
    // In the page's own units and rounded down: 500 at a scale of 1.5 gives 333, which is 499.5
    // when shown.
    laidOut.width = std::max(1.0, std::floor(size.width / pageScale));
    try {
        show(stage().ports().html.layOut(html_, laidOut));
    } catch (const std::runtime_error& error) {
        show(nullptr);
        const std::string page = file_.empty() ? std::string("a page") : file_.string();
        stage().diagnostics().problem.emit("Could not show " + page + ": " + error.what());
    }
}

void WebView::show(std::unique_ptr<HtmlDocument> document) {
    page_.show(std::move(document), pageScale);
    scroller_.scrollToPosition(0);
}

void WebView::place() {
    const Bounds box = anchored(size);
    backdrop_.size = size;
    backdrop_.fill = background;
    backdrop_.moveTo(box.centre());
    scroller_.size = size;
    scroller_.moveTo({box.xMin, box.yMin});
}

void WebView::follow(const std::string& url) {
    if (urlRequest.emit({url, UrlRequestType::link}))
        return;
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) {
        const std::string path = withoutQuery(url);
        if (path.empty()) // A place within the page.
            return;
        if (folder_.empty()) {
            stage().diagnostics().problem.emit("A page given as text cannot follow " + url);
            return;
        }
        // An absolute path replaces folder_ here, by the rules of std::filesystem.
        return load(folder_ / path);
    }
    if (scheme == "file")
        return load(withoutQuery(url.substr(url.compare(5, 2, "//") == 0 ? 7 : 5)));
    // A scheme other than these is reported below without asking the system.
    if ((scheme == "http" || scheme == "https" || scheme == "mailto") && stage().ports().system.openUrl(url))
        return;
    stage().diagnostics().problem.emit("No program follows the link " + url);
}

} // namespace engine
