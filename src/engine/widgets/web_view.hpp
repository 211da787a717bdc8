#pragma once

#include "engine/display/group.hpp"
#include "engine/ports/html_renderer.hpp"

#include <filesystem>

namespace engine {

class Rect;
class ScrollView;

enum class UrlRequestType {
    link,  ///< A tap on a link: a listener that claims it keeps the view from following it.
    other, ///< A page has been loaded.
};

struct UrlRequest {
    std::string url;
    UrlRequestType type = UrlRequestType::link;
};

/// Shows an HTML page in its box, which scrolls by dragging, with momentum, and by the wheel, and stops at
/// both ends. A tapped link is announced and, unless a listener claims it, followed: another local page
/// loads in its place, and a web or mail address goes to the device.
class WebView : public Container {
public:
    WebView(Stage& stage, Size size);
    ~WebView() override;

    Signal<const UrlRequest&> urlRequest;

    /// How the page is set where it says nothing itself, from the next load on. Its width is the box's.
    HtmlStyle style;
    /// Content units to one of the page's pixels.
    double pageScale = 2;
    Color background = colors::white;

    /// Shows a file; a link without a scheme is taken from the file's folder. A file that cannot be read
    /// is reported, and leaves the view empty.
    void load(const std::filesystem::path& file);
    void loadHtml(const std::string& html, std::filesystem::path folder = {});

    /// The file shown; empty for none, or a page given as text.
    const std::filesystem::path& file() const { return file_; }

    /// In content units: the page's whole height, and how far it has scrolled down from its top.
    double pageHeight() const;
    double scrollOffset() const;

private:
    class Page;

    void draw(Painter& painter, const Placement& placement) override;
    void show(std::unique_ptr<HtmlDocument> document);
    void layOutAgain();
    void place();
    void follow(const std::string& url);

    Rect& backdrop_;
    ScrollView& scroller_;
    Page& page_;
    std::string html_;
    std::filesystem::path file_;
    std::filesystem::path folder_;
    Size laidOutSize_;
};

} // namespace engine
