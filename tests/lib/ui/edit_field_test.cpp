#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/widgets/button.hpp"
#include "lib/ui/edit_field.hpp"
#include "lib/ui/ui_extensions.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/vocalith.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;

std::string nameOf(FieldPhase phase) {
    constexpr const char* names[] = {"began", "editing", "submitted", "ended", "cleared"};
    return names[static_cast<int>(phase)];
}

struct EditFieldTest : testing::Test {
    explicit EditFieldTest(DeviceFacts device = desktop()) : driver({.device = std::move(device)}) {}

    EditField& field(EditFieldOptions options = {}) {
        options.x = options.x.value_or(1024);
        options.y = options.y.value_or(600);
        options.width = 600;
        options.editFontSize = options.editFontSize.value_or(40);
        options.hint = "Your name";
        if (!options.listener)
            options.listener = [this](const EditFieldEvent& event) {
                heard.push_back(nameOf(event.phase) + (event.phase == FieldPhase::editing
                                                           ? " " + event.text + ">" + event.target->getText()
                                                           : ""));
            };
        options.onSubmit = [this](const EditFieldEvent& event) {
            submitted.push_back(event.phase == FieldPhase::cleared ? "cleared" : event.target->getText());
        };
        return fields.newEditField(driver.root(), options);
    }

    std::string shown(const EditField& field) const { return field.displayText()->text(); }

    Driver driver;
    Logger logger{driver.system()};
    Vocalith vocalith{driver.system(), logger};
    UiExtensions ui{driver.engine(), vocalith, {}};
    FieldFocus focus;
    EditFields fields{driver.engine(), ui, focus};
    std::vector<std::string> heard;
    std::vector<std::string> submitted;
};

TEST_F(EditFieldTest, ItShowsItsTextUntilTouchedAndThenEditsInItsBox) {
    EditField& name = field();
    EXPECT_EQ(shown(name), "Your name");
    EXPECT_EQ(name.textBox()->parent(), &name) << "the field alone owns its box";
    EXPECT_FALSE(name.textBox()->isShown()) << "the box waits out of sight";
    driver.tap(*name.displayText());
    EXPECT_TRUE(name.getEditMode());
    EXPECT_TRUE(name.textBox()->isShown());
    EXPECT_EQ(name.children().back().get(), name.textBox()) << "the box lies above the resting text";
    EXPECT_TRUE(name.textBox()->hasFocus());
    EXPECT_TRUE(name.contentBounds().contains(name.textBox()->contentBounds().centre()));
    driver.type("Ada");
    driver.pressKey("return");
    EXPECT_FALSE(name.getEditMode());
    EXPECT_EQ(shown(name), "Ada");
    EXPECT_FALSE(driver.system().keyboard) << "the last field drops the keyboard";
    EXPECT_TRUE(submitted.empty());
    driver.advance(100ms);
    EXPECT_THAT(submitted, ElementsAre("Ada"));
    EXPECT_EQ(focus.getFocusedField(), &name) << "the record outlives the editing";
}

TEST_F(EditFieldTest, AllowedCharactersAndTheLimitFilterWhatIsTyped) {
    struct Case {
        std::string allowed;
        int maxChars;
        std::string before;
        std::string typed;
        std::string after;
    };
    const Case cases[] = {
        {"0123456789", 0, "12", "34", "1234"}, // The run occurs in the list.
        {"0123456789", 0, "219", "21", "9"},   // It does not: every occurrence goes.
        {"0123456789", 0, "12", "a", "12"},
        {"", 0, "12", "a", "12a"}, // An empty list allows everything.
        {"0123456789", 2, "12", "3", "12"},
        {"", 16, "", "éééééééééé", "éééééééé"}, // Bytes, not letters.
        {"", 3, "", "éé", "é"},                 // A character that the cut would split goes.
    };
    for (const Case& test : cases) {
        EditField& box = field({.maxChars = test.maxChars, .allowedChars = test.allowed});
        box.setText(test.before);
        box.setEditMode(true);
        driver.type(test.typed);
        EXPECT_EQ(box.getText(), test.after) << test.before << " + " << test.typed;
        box.remove();
    }
}

TEST_F(EditFieldTest, TheListenerHearsWhatWasTypedWhileTheFieldHoldsWhatItKept) {
    EditField& year = field({.maxChars = 4, .allowedChars = "0123456789"});
    year.setText("201");
    year.setEditMode(true);
    driver.type("9");
    driver.type("5");
    EXPECT_THAT(heard, ElementsAre("began", "editing 2019>2019", "editing 20195>2019"));
    EXPECT_TRUE(year.isModified());
}

TEST_F(EditFieldTest, ASecureFieldShowsABulletForEachByte) {
    EditField& password = field({.isSecure = true});
    password.setText("abc");
    EXPECT_EQ(shown(password), "•••");
    password.setText("é");
    EXPECT_EQ(shown(password), "••");
    EXPECT_TRUE(password.textBox()->isSecure);
}

TEST_F(EditFieldTest, AnEndSubmitsOnlyAChangeAndOnlyOnce) {
    EditField& name = field();
    name.setText("same");
    name.setEditMode(true);
    name.textBox()->blur();
    driver.advance(200ms);
    EXPECT_TRUE(submitted.empty()) << "nothing changed";

    name.setEditMode(true);
    driver.type("r");
    name.textBox()->blur();
    name.setEditMode(false);
    driver.advance(200ms);
    EXPECT_THAT(submitted, ElementsAre("samer"));
}

TEST_F(EditFieldTest, TheReturnKeyHandsEditingToTheNextField) {
    std::vector<std::string> order;
    const FieldListener hear = [&](const EditFieldEvent& event) {
        order.push_back(event.target->name + " " + nameOf(event.phase));
    };
    EditField& first = field({.y = 400, .id = "first", .listener = hear});
    EditField& second = field({.y = 600, .id = "second", .listener = hear});
    first.nextField = second;
    first.setEditMode(true);
    driver.type("a");
    driver.pressKey("return");
    EXPECT_FALSE(first.getEditMode());
    EXPECT_TRUE(second.getEditMode());
    EXPECT_TRUE(driver.system().keyboard) << "the keyboard stays up";
    driver.type("b");
    EXPECT_EQ(first.getText(), "a");
    EXPECT_EQ(second.getText(), "b");
    driver.advance(200ms);
    EXPECT_THAT(submitted, ElementsAre("a"));
    EXPECT_TRUE(second.getEditMode()) << "the first's late submission leaves the second its keyboard";
    // Each event reaches the listener once the field has handled it, before those that it set off.
    EXPECT_THAT(order, ElementsAre("first began", "first editing", "first submitted", "first ended",
                                   "second began", "second editing"));
}

TEST_F(EditFieldTest, TheClearButtonEmptiesTheFieldBeingEdited) {
    const std::string cross = driver.makePicture("cross.png", Bitmap({40, 40}, Pixel::of(colors::black)));
    struct Case {
        std::optional<std::string> baseline;
        bool modified;
    };
    const Case cases[] = {
        {std::nullopt, true}, // Without a baseline every change counts.
        {"", false},
        {"Ada", true},
    };
    for (const Case& test : cases) {
        EditField& name = field({.buttons = {{.kind = "clear", .defaultFile = cross}}});
        if (test.baseline)
            name.setText(*test.baseline);
        driver.tap(*name.displayText());
        driver.type("Bo");
        ASSERT_TRUE(name.clearButton()->isVisible);
        driver.tap(*name.clearButton());
        SCOPED_TRACE(test.baseline.value_or("no baseline"));
        EXPECT_EQ(name.getText(), "");
        EXPECT_TRUE(name.getEditMode()) << "the dismiss layer let the tap through";
        EXPECT_FALSE(name.clearButton()->isVisible);
        EXPECT_EQ(name.isModified(), test.modified);
        EXPECT_THAT(submitted, ElementsAre("cleared"));
        name.setEditMode(false);
        driver.advance(200ms);
        EXPECT_THAT(submitted, ElementsAre("cleared")) << "the end submits nothing more";
        EXPECT_EQ(shown(name), "Your name");
        name.remove();
        submitted.clear();
    }
}

TEST_F(EditFieldTest, AButtonsKindChoosesAPictureTheClearButtonOrAPushButton) {
    const std::string dot = driver.makePicture("dot.png", Bitmap({20, 20}, Pixel::of(colors::black)));
    struct Case {
        std::string kind;
        bool picture;
        bool clears;
    };
    const Case cases[] = {{"icon", true, false}, {"clear", true, true}, {"search", false, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        EditField& name = field({.buttons = {{.kind = test.kind, .defaultFile = dot}}});
        const auto made = std::ranges::find_if(name.children(), [](const auto& child) {
            return dynamic_cast<const Image*>(child.get()) || dynamic_cast<const Button*>(child.get());
        });
        ASSERT_NE(made, name.children().end());
        EXPECT_EQ(dynamic_cast<const Image*>(made->get()) != nullptr, test.picture);
        EXPECT_EQ(name.clearButton() == made->get(), test.clears);
        EXPECT_EQ((*made)->isVisible, !test.clears) << "the clear button waits for a text";
        name.remove();
    }
}

TEST_F(EditFieldTest, WithOnClickTheTextAndTheLabelHandOnTheirTouches) {
    std::vector<std::string> clicks;
    EditField* target = nullptr;
    const auto click = [&](const FieldTouch& touch) {
        clicks.emplace_back(engine::nameOf(touch.touch.phase));
        target = touch.target;
    };
    EditField& month = field({.onClick = click, .label = "Month"});
    driver.tap(*month.displayText());
    EXPECT_FALSE(month.getEditMode()) << "a click instead of editing";
    // A finger that comes onto the label from beside the field.
    const Vec2 onLabel{month.contentBounds().xMin + 10, month.y};
    driver.press(onLabel - Vec2{50, 0});
    driver.move(onLabel);
    driver.lift();
    EXPECT_THAT(clicks, ElementsAre("began", "moved", "ended"));
    EXPECT_EQ(target, &month);
}

TEST_F(EditFieldTest, AWrittenTextBypassesTheFiltersAndCountsAsUnmodified) {
    EditField& month = field({.maxChars = 2, .allowedChars = "0123456789"});
    month.setText("abc");
    EXPECT_EQ(month.getText(), "abc");
    EXPECT_FALSE(month.isModified());
    month.setEditMode(true);
    driver.pressKey("backspace");
    EXPECT_TRUE(month.isModified());
}

TEST_F(EditFieldTest, ATouchElsewhereEndsEditingWithoutMovingOn) {
    EditField& first = field({.y = 400});
    EditField& second = field({.y = 600, .height = 120});
    first.nextField = second;
    int beneath = 0;
    auto& behind = driver.root().add<Rect>(Size{2730, 1536});
    behind.moveTo(Screen::centre);
    behind.toBack();
    driver.scope().on(behind.touch,
                      [&](const Touch& touch) { return beneath += touch.phase == TouchPhase::ended, true; });

    behind.fill = Color{0.2, 0.4, 0.6};
    const Color before = driver.pixel({1024, 1300});
    first.setEditMode(true);
    driver.type("x");
    EXPECT_EQ(driver.pixel({1024, 1300}), before) << "the layer is invisible";
    driver.tap({1024, 1300});
    EXPECT_FALSE(first.getEditMode());
    EXPECT_FALSE(second.getEditMode());
    EXPECT_EQ(focus.getFocusedField(), nullptr);
    EXPECT_FALSE(driver.system().keyboard);
    driver.advance(200ms);
    EXPECT_THAT(submitted, ElementsAre("x"));
    EXPECT_EQ(beneath, 0) << "the layer took the touch";

    driver.tap(second.contentBounds().centre() + Vec2{0, -55}); // Above its text, on the field.
    EXPECT_FALSE(second.getEditMode());
    EXPECT_EQ(beneath, 0) << "a field's touches never reach beneath it";
}

TEST_F(EditFieldTest, TheErrorFrameFollowsTheTextOnceValidated) {
    EditField& plain = field({.required = true});
    EXPECT_TRUE(plain.validate());
    EXPECT_EQ(plain.errorFrame(), nullptr);

    EditField& framed =
        field({.frame = FieldFrame{.cornerRadius = 12}, .errorFrame = FieldErrorFrame{}, .required = true});
    EXPECT_FALSE(framed.errorFrame()->isVisible);
    EXPECT_TRUE(framed.validate());
    EXPECT_TRUE(framed.errorFrame()->isVisible);
    framed.setEditMode(true);
    driver.type("a");
    EXPECT_FALSE(framed.errorFrame()->isVisible);
    driver.pressKey("backspace");
    EXPECT_TRUE(framed.errorFrame()->isVisible);
    EXPECT_EQ(static_cast<const Rect*>(framed.errorFrame())->cornerRadius, 12) << "the frame's radius";
}

TEST_F(EditFieldTest, TheLayoutLeavesTheTextTheWidthOfTheField) {
    EditField& sized = fields.newEditField(driver.root(), {.editFontSize = 38});
    EXPECT_EQ(sized.contentBounds().size(), (Size{150, 50}));
    EXPECT_EQ(fields.newEditField(driver.root(), {}).contentBounds().height(), 26);

    EditField& plain = fields.newEditField(driver.root(), {.left = 100, .top = 100, .width = 400});
    plain.setEditMode(true);
    EXPECT_DOUBLE_EQ(plain.textBox()->contentBounds().xMin, 102);
    EXPECT_DOUBLE_EQ(plain.textBox()->size.width, 396);
    EXPECT_DOUBLE_EQ(plain.displayText()->contentBounds().xMin, 102);
}

TEST_F(EditFieldTest, ABareFieldStandsWhereToldAndKeepsItsPlaceholderInTheUsersLanguage) {
    vocalith.init("de");
    const Color blue{0, 0, 1, 1};
    EditField& bare = fields.newTanduTextField(
        driver.root(), {.x = 500, .y = 400, .width = 300, .height = 60, .editFontColor = blue});
    EXPECT_EQ(bare.contentBounds(), Bounds::around({500, 400}, {300, 60}));
    bare.setText("Ida");
    EXPECT_EQ(bare.displayText()->tint, blue);

    bare.setLocalPlaceholder({"March", "months"});
    EXPECT_EQ(bare.analyticsName, "March");
    EXPECT_EQ(bare.placeholder, "März");
}

TEST_F(EditFieldTest, ALowFieldSlidesItsGroupAboveTheKeyboardAndBack) {
    auto& form = driver.root().add<Group>();
    EditField& low = fields.newEditField(form, {.x = 1024, .y = 1400, .width = 600, .slideGroup = form});
    low.setEditMode(true);
    driver.advance(300ms);
    EXPECT_LT(low.contentBounds().yMax, Screen::content.height - fields.keyboardHeight() + 1);
    low.setEditMode(false);
    driver.advance(400ms);
    EXPECT_EQ(form.y, 0);

    low.setEditMode(true);
    driver.advance(300ms);
    low.setEditMode(false);
    driver.advance(50ms);
    form.remove(); // In the middle of sliding back.
    driver.advance(500ms);
    EXPECT_TRUE(driver.takeCrashes().empty());
}

TEST_F(EditFieldTest, RemovingTheFieldTakesItsBoxAlong) {
    EditField& name = field();
    Handle<TextBox> box = *name.textBox();
    name.remove();
    EXPECT_FALSE(box);
    EXPECT_EQ(name.getText(), "");
}

TEST(EditFieldPlatform, DevicesShiftAndScaleTheirBoxes) {
    DeviceFacts nexus = androidTablet();
    nexus.model = "Nexus 7";
    const FieldPlatformValues calibrated = fieldPlatformValues(nexus, {1920, 1200});
    EXPECT_EQ(calibrated.fontScale, 1.77);
    EXPECT_EQ(calibrated.textFieldHeightAdjust, 18);
    EXPECT_EQ(calibrated.textFieldXOffset, 3);
    EXPECT_EQ(calibrated.textFieldYOffset, -7);

    const FieldPlatformValues android = fieldPlatformValues(androidTablet(), {2048, 1536});
    EXPECT_EQ(android.textFieldXOffset, -30);

    DeviceFacts oldAndroid = androidTablet();
    oldAndroid.platformVersion = "2.3";
    DeviceFacts iPhone = support::iPad();
    iPhone.model = "iPhone";
    DeviceFacts simulator = support::iPad();
    simulator.simulator = true;
    const std::tuple<const char*, DeviceFacts, PixelSize, double> scales[] = {
        {"Android", androidTablet(), {2048, 1536}, 0.5},
        {"old Android", oldAndroid, {2048, 1536}, 1},
        {"iPad", support::iPad(), {1024, 768}, 0.5}, // Its pixels per content unit.
        {"large iPad", support::iPad(), {2732, 2048}, 2048.0 / 1536 / 2},
        {"iPhone", iPhone, {1334, 750}, 750.0 / 1536 / 2},
        {"simulator", simulator, {1024, 768}, 0.5}, // The width it shows in pixels, over the content's.
        {"wide simulator", simulator, {1366, 768}, 1365.0 / 2048},
        {"tall simulator", simulator, {2048, 1536}, 0.5}, // Halved above 800 pixels.
        {"desktop", desktop(), {1024, 768}, 1},
    };
    for (const auto& [what, device, pixels, fontScale] : scales)
        EXPECT_DOUBLE_EQ(fieldPlatformValues(device, pixels).fontScale, fontScale) << what;
}

struct IPadEditFieldTest : EditFieldTest {
    IPadEditFieldTest() : EditFieldTest(support::iPad()) {}
};

TEST_F(IPadEditFieldTest, TheKeyboardCoversWhatItDoesOnTheDevice) {
    // 352 of the 768 points of this screen's height.
    EXPECT_DOUBLE_EQ(fields.keyboardHeight(), 1536.0 * 352 / 768);
}

struct AndroidEditFieldTest : EditFieldTest {
    AndroidEditFieldTest() : EditFieldTest(androidTablet()) {}
};

TEST_F(AndroidEditFieldTest, AFormCannotRenameTheReturnKey) {
    EditField& name = field();
    name.returnKey("next");
    EXPECT_EQ(name.returnKey(), "done");
    name.setReturnKey("next");
    EXPECT_EQ(name.returnKey(), "next");
    EXPECT_LE(fields.keyboardHeight(), 350 / fields.platformValues().fontScale);
}

} // namespace
} // namespace quillo
