/*
 * Asks for the product of two random factors and lets the user on when the typed answer matches.
 * Before each show, `postShow` takes over the parameters, draws new factors and empties the
 * answer. The next button and the submit key of the field both end in `checkAnswer`, which goes to
 * the destination, calls the callback, or closes the gate.
 */
#include "scenes/entry/pop_math_gate.hpp"

#include "application/app.hpp"

namespace quillo {
namespace {

using namespace engine;

const Color ink{0x39 / 255.0, 0x25 / 255.0, 0x4d / 255.0};
const Color plum{0x8b / 255.0, 0x54 / 255.0, 0xb3 / 255.0};

// Shared by the problem, the answer field and the next button, which have to stay on one line.
constexpr double problemRow = 920;

} // namespace

view::View popMathGateView() {
    using namespace view;
    return {
        Image{"fade"},
        Image{"popup_small_bg"},
        Button{.name = "btnClose", .image = "close_btn", .pressed = "close_btn_pressed", .at = {1556, 476}},
        Text{"txtGrownUps", "grownUps", {1024, 506}, {1000, 0}, {fonts::heading, 84, plum}},
        Text{"txtMessage1", "section", {1024, 648}, {1000, 0}, {fonts::heavy, 48, ink}},
        Text{"txtMessage2", "solve", {1024, 734}, {1000, 0}, {fonts::bold, 36, ink}},
        Text{"txtProblem", "problem", {800, problemRow}, {400, 0}, {fonts::heavy, 48, ink, Align::right}},
        Field{.name = "txfAnswerField",
              .at = {1160, problemRow},
              .frame = "answer_field",
              .hint = "answer",
              .size = {190, 90},
              .lettering = {fonts::bold, 48, ink}},
        Button{.name = "btnNext",
               .image = "nextArrow",
               .pressed = "nextArrowPressed",
               .at = {1410, problemRow}}};
}

PopMathGateController::PopMathGateController(App& app) : SceneController(app) {
    route("btnClose");
    onRelease("btnNext", [this] { checkAnswer(object<EditField>("txfAnswerField").getText()); });
    onField("txfAnswerField", [this](const EditFieldEvent& event) {
        if (event.phase == FieldPhase::submitted && event.target)
            checkAnswer(event.target->getText());
    });
}

void PopMathGateController::postShow(const SceneEvent& event) {
    auto& field = object<EditField>("txfAnswerField");
    if (event.phase == Phase::did) {
        // Two digits are enough, since the products run from 2 x 2 = 4 to 9 x 9 = 81.
        field.scope().after(1ms, [&field] {
            field.setInputType(InputType::number);
            field.allowedChars = "0123456789";
            field.maxChars = 2;
        });
        return;
    }

    const auto params = event.paramsAs<PopMathGateParams>();
    destinationScene = params.destinationScene;
    // The destination wins when both are given. The assignment also replaces a callback left from
    // an earlier show.
    onComplete = destinationScene.empty() ? params.onComplete : nullptr;

    Random& random = app.engine.random;
    varA = random.between(smallest, largest);
    varB = random.between(smallest, largest);
    object<Text>("txtProblem").setText(std::to_string(varA) + " x " + std::to_string(varB) + " =");
    field.setText("");
}

void PopMathGateController::checkAnswer(const std::string& answer) {
    // Compared as typed: "04" is not 4.
    if (answer != std::to_string(varA * varB)) {
        // A wrong or empty answer closes the gate without a message; the next show asks with newly
        // drawn factors.
        app.appController.backAction({.removeOverlay = true});
        return;
    }
    if (!destinationScene.empty())
        app.appController.forwardAction({.gotoScene = destinationScene});
    else if (onComplete)
        onComplete();
}

} // namespace quillo
