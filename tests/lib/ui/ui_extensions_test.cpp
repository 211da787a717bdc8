#include "engine/display/shapes.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "lib/ui/radio_control.hpp"
#include "lib/ui/switch_control.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/vocalith.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;

struct UiTest : testing::Test {
    UiTest() {
        vocalith.init("de");
        driver.scope().on(ui.screenInteraction,
                          [this](const ScreenInteraction& report) { reported.push_back(report.element); });
    }

    std::string swatch(const std::string& name, Color color, int side = 200) {
        return driver.makePicture(name + ".png", Bitmap({side, side}, Pixel::of(color)));
    }

    Driver driver;
    Group& root = driver.root();
    Logger logger{driver.system()};
    Vocalith vocalith{driver.system(), logger};
    UiExtensions ui{driver.engine(), vocalith, {}};
    std::vector<std::string> reported;
};

TEST_F(UiTest, ATextIsLookedUpAndReportsItsTouchWithoutTakingIt) {
    int ends = 0;
    driver.scope().on(driver.stage().touches().unclaimed,
                      [&](const Touch& touch) { ends += touch.isOver(); });
    const Text& month = ui.newText(
        root, {.text = "unused", .localText = {{"March", "months"}}, .id = "id", .at = {500, 500}});
    EXPECT_EQ(month.text(), "März");
    driver.tap(month);
    driver.tap(ui.newText(root, {.text = "Plain", .id = "txtPlain", .at = {500, 700}}));
    driver.tap(ui.newText(root, "Short", {500, 900}, fonts::bold));
    EXPECT_THAT(reported, ElementsAre("March", "txtPlain", ""));
    EXPECT_EQ(ends, 3);
}

TEST_F(UiTest, OnlyPlainJapaneseSwapsOnlyTheThreeDefaultFonts) {
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"JA", "HirukoPro-Bold", "NotoSansJP-Regular"},
        {"ja", fonts::bold, fonts::bold},
        {"ja_JP", "HirukoPro-Book", "HirukoPro-Book"}};
    for (const auto& [language, asked, drawn] : cases) {
        vocalith.init(language);
        EXPECT_EQ(ui.newText(root, {.font = asked}).style().font, faceOf(drawn)) << language;
        EXPECT_EQ(ui.newFont(asked).face, faceOf(drawn)) << language;
    }
    EXPECT_EQ(ui.newFont(fonts::bold, 20).size, 40);
    EXPECT_FALSE(ui.newFont(fonts::bold).size);
}

TEST_F(UiTest, TheNudgeDependsOnPlatformAndFont) {
    const std::tuple<DeviceFacts, std::string, double> cases[] = {{iPad(), fonts::bold, 7},
                                                                  {desktop(), fonts::heading, 7},
                                                                  {iPad(), "HirukoPro-Bold", 0},
                                                                  {androidTablet(), fonts::heavy, 0},
                                                                  {androidTablet(), "HirukoPro-Bold", 7}};
    for (const auto& [device, font, nudge] : cases) {
        driver.system().facts = device;
        const Text& text = ui.newText(root, {.at = {0, 100}, .height = 80, .font = font, .fontSize = 50});
        EXPECT_DOUBLE_EQ(text.y, 100 - nudge) << font;
        EXPECT_DOUBLE_EQ(text.localBounds().height(), 80 + nudge) << font;
    }
}

TEST_F(UiTest, AnchoredObjectsStayAtTheirEdgesWhenTheWindowChanges) {
    driver.resize({1152, 768});
    auto& back = root.add<Group>();
    auto& menu = root.add<Group>();
    ui.positionRelative(back, {.left = true, .top = true}, Vec2{100, 100});
    ui.positionRelative(menu, {.left = true}, Vec2{0, 0});
    ui.positionRelative(menu, {.left = true, .right = true}, Vec2{1900, 50});
    EXPECT_EQ(back.position(), (Vec2{-28, 100}));
    EXPECT_EQ(menu.position(), (Vec2{2028, 0}));

    driver.resize({1920, 1080});
    EXPECT_EQ(back.x, -241);
    back.remove();
    driver.advance();
    driver.resize({800, 800});
    EXPECT_EQ(menu.x, 1900);
}

TEST_F(UiTest, ARepositionedPageKeepsItsLayoutPositions) {
    auto& page = root.add<ScrollView>(Screen::widest);
    page.x = -341;
    auto& mark = page.content().add<Rect>(Size{10, 10});
    mark.x = 500;
    scrollViewDeviceReposition(page);
    EXPECT_EQ(mark.localToContent({}).x, 500);
}

TEST_F(UiTest, OnlyTheUnselectedOptionOfASwitchCanBeTapped) {
    const auto option = [&](Vec2 at) {
        const SwitchOptions::Picture icon{swatch("icon", green, 50), at};
        return SwitchOptions::Option{{{swatch("off", blue), at}, icon}, {{swatch("on", red), at}, icon}};
    };
    const Vec2 first{300, 300};
    const Vec2 second{600, 300};
    int changes = 0;
    auto& control = newSwitch(ui, root, {option(first), option(second), [&](const Touch&) { ++changes; }});
    control.name = "swcSex1";

    driver.tap(first);
    driver.tap(second);
    driver.tap(second);
    EXPECT_EQ(control.selected(), SwitchControl::Choice::opt2);
    EXPECT_THAT(driver.pixel(first + Vec2{60, 0}), looksLike(blue));
    EXPECT_THAT(driver.pixel(second + Vec2{60, 0}), looksLike(red));
    EXPECT_THAT(reported, ElementsAre("swcSex1"));
    EXPECT_EQ(changes, 1);
}

TEST_F(UiTest, ARadioControlMarksTheOptionWhoseButtonOrLabelWasTapped) {
    auto& radio = newRadioControl(ui, root, swatch("fill", red, 40));
    radio.addOption({{.localText = {{"May", "months"}}, .at = {600, 300}},
                     swatch("ring", blue),
                     Bounds::around({300, 300}, {100, 100})});
    radio.addOption({{.text = "Other", .at = {600, 500}},
                     swatch("ring", blue),
                     Bounds::around({300, 500}, {100, 100}),
                     {},
                     "other"});
    EXPECT_EQ(radio.getSelectedOption(), nullptr);

    driver.tap({600, 300});
    EXPECT_EQ(radio.getSelectedTextKey(), "May");
    driver.tap({300, 500});
    radio.setSelected(3);
    EXPECT_EQ(radio.getSelected(), 2);
    EXPECT_FALSE(radio.getSelectedTextKey());
    EXPECT_THAT(driver.pixel({300, 500}), looksLike(red));
    EXPECT_THAT(driver.pixel({300, 300}), looksLike(blue));
    EXPECT_THAT(reported, ElementsAre("May", "other"));
}

} // namespace
} // namespace quillo
