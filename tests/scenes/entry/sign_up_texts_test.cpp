/*
 * Walks the sign-up screens in five languages and checks by geometry that each text keeps to its
 * place. A recursive walk gathers the visible texts, buttons and fields of the view on top, and
 * the ink of a text, not its box, is compared with the bounds of what should hold it. The checks
 * look at whatever is showing at that moment, so the taps between them have to follow the order in
 * which the screens open.
 */
#include "engine/display/text.hpp"
#include "engine/widgets/button.hpp"
#include "sign_up_game.hpp"

namespace quillo::signUpTest {
namespace {

using namespace engine;

/// What the glyphs of a text cover on the screen.
Bounds inkOf(const Text& text) {
    // The layout's ink counts from the corner of the box, so the corner is added: a box at x 100
    // with ink from 5 to 60 covers 105 to 160.
    const Bounds box = text.contentBounds();
    const Bounds ink = text.layout().ink();
    return {box.xMin + ink.xMin, box.yMin + ink.yMin, box.xMin + ink.xMax, box.yMin + ink.yMax};
}

// The outer bounds are grown by 1 first, so a slight overhang passes. Two opposite corners are
// enough, since both are upright rectangles.
bool inside(const Bounds& inner, const Bounds& outer) {
    return outer.grown(1).contains({inner.xMin, inner.yMin}) &&
           outer.grown(1).contains({inner.xMax, inner.yMax});
}

template <class T>
void collect(const Group& group, std::vector<const T*>& found) {
    for (const auto& child : group.children()) {
        // Skipping a hidden child leaves out everything beneath it as well.
        if (!child->isVisible)
            continue;
        if (const auto* match = dynamic_cast<const T*>(child.get()))
            found.push_back(match);
        // Tested apart from the match above, so a match that is itself a group is searched too.
        if (const auto* inner = dynamic_cast<const Group*>(child.get()))
            collect(*inner, found);
    }
}

class SignUpTexts : public SignUpTest {
protected:
    /// Labels stay on their buttons, boxed texts in their boxes, hints in their rows, and no other text runs
    /// into another or into a button. `within` names texts that must stay on a picture of the view.
    void expectFit(const std::string& where, const std::map<std::string, std::string>& within = {}) {
        SCOPED_TRACE(where);
        const SceneManager& scenes = game->engine().scenes;
        // With an overlay up, the scene beneath it is left out of the check.
        const Group& view = scenes.overlay() ? *scenes.overlay() : *scenes.currentScene();
        std::vector<const Text*> texts;
        std::vector<const Button*> buttons;
        std::vector<const EditField*> fields;
        collect(view, texts);
        collect(view, buttons);
        collect(view, fields);

        std::vector<const Text*> free;
        for (const Text* text : texts) {
            // The text inside a field is left to the last loop, which measures it against the
            // field's frame.
            if (text->text().empty() || dynamic_cast<const EditField*>(text->parent()))
                continue;
            const Bounds ink = inkOf(*text);
            // Dropping the five letters of "Label" gives the button: "btnSkipLabel" belongs to
            // "btnSkip". A label does not join the free texts, or it would count as meeting its
            // own button.
            if (text->name.ends_with("Label")) {
                const auto* button = view.find<Button>(text->name.substr(0, text->name.size() - 5));
                ASSERT_TRUE(button) << text->name;
                EXPECT_TRUE(inside(ink, button->contentBounds())) << text->name << ": " << text->text();
                continue;
            }
            if (text->boxHeight > 0) {
                EXPECT_TRUE(inside(ink, text->contentBounds())) << text->name << ": " << text->text();
            }
            if (const auto picture = within.find(text->name); picture != within.end()) {
                EXPECT_TRUE(inside(ink, view.find(picture->second)->contentBounds()))
                    << text->name << ": " << text->text();
            }
            free.push_back(text);
        }
        // Each pair is compared from both sides; a text is let pass against itself.
        for (const Text* text : free) {
            for (const Text* other : free)
                EXPECT_TRUE(text == other || !inkOf(*text).intersects(inkOf(*other)))
                    << text->name << " meets " << other->name;
            for (const Button* button : buttons)
                EXPECT_FALSE(inkOf(*text).intersects(button->contentBounds()))
                    << text->name << " meets " << button->name;
        }
        for (const EditField* field : fields) {
            if (field->frame && field->displayText()) {
                EXPECT_TRUE(inside(inkOf(*field->displayText()), field->frame->contentBounds()))
                    << field->name << ": " << field->displayText()->text();
            }
        }
    }

    void expectBubbleFits(const std::string& button, const std::string& text) {
        // The bubble opens as an overlay, which is then the view that is checked. It has to be
        // removed again, or the next tap would meet it instead of the screen.
        tap(button);
        expectFit(game->overlay(), {{text, "detailBox"}});
        game->app.appController.backAction({.removeOverlay = true});
    }
};

TEST_F(SignUpTexts, EveryTextFitsItsPlaceInEachLanguage) {
    for (const std::string language : {"en", "de", "fr", "es", "ja"}) {
        SCOPED_TRACE(language);
        start(service.url(), {1024, 768}, language);
        expectFit("welcome", {{"txtTwo", "bubble_img"}, {"txt2Steps", "bubble_img"}});
        toStep1();
        expectFit("step 1");
        expectBubbleFits("btnQuestionEmail", "txtEmailDetail");
        expectBubbleFits("btnQuestionParentAge", "txtParentAgeDetail");
        tap("btnSkip");
        expectFit("step 2 with one row");
        // The second row exists from here on, so the single row has to be checked before this tap.
        tap("btnAddKid2");
        expectFit("step 2 with two rows");
        expectBubbleFits("btnQuestionBirthdate", "txtChildAgeDetail");
    }
}

} // namespace
} // namespace quillo::signUpTest
