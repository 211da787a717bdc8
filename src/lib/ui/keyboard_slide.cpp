/*
 * Moves a group, or a scroll view's content, so that a field clears the keyboard, and later puts
 * it back. `slideFor` stores the resting position once while fields follow one another, and
 * `slideBack` returns to it only for the field recorded last. Both work on one record per group,
 * found by the group's address.
 */
#include "lib/ui/keyboard_slide.hpp"

#include "engine/widgets/scroll_view.hpp"

#include <utility>

namespace quillo {

void KeyboardSlides::slideFor(engine::Node& group, engine::Node& field, double fieldTop, double room,
                              engine::Duration time) {
    Slide& slide = slideOf(group);
    const double at = position(group);
    // Where the field's top would lie without the slide under way.
    const double shift = slide.field ? slide.before - at : 0;
    // For a group slid from 0 to -200, a second field whose top now lies at 400 gets a shift of
    // 200 and a top of 600; with a room of 300 the group goes on to -300.
    const double top = fieldTop + shift;
    if (room >= top)
        return;
    if (!slide.field)
        slide.before = at;
    slide.field = field;
    setPosition(group, at - (top - room) + shift, time);
}

void KeyboardSlides::slideBack(engine::Node& group, const engine::Node& field, engine::Duration time) {
    Slide& slide = slideOf(group);
    if (slide.field.get() != &field)
        return;
    const double before = slide.before;
    slide.restoring = before;
    slide.field = {};
    // Looked up again at the end: the slide's record may have gone with its group by then.
    setPosition(group, before, time, [this, target = &group] { slideOf(*target).restoring.reset(); });
}

double KeyboardSlides::position(const engine::Node& group) const {
    if (const auto& restoring = slideOf(group).restoring)
        return *restoring;
    if (const auto* scrollView = dynamic_cast<const engine::ScrollView*>(&group))
        return scrollView->contentPosition();
    return group.y;
}

void KeyboardSlides::setPosition(engine::Node& group, double y, engine::Duration time,
                                 engine::Callback onComplete) {
    Slide& slide = slideOf(group);
    slide.motion.cancel();
    if (auto* scrollView = dynamic_cast<engine::ScrollView*>(&group))
        scrollView->scrollToPosition(y, time, std::move(onComplete));
    else
        slide.motion =
            group.scope().animate(group, {.y = y, .time = time, .onComplete = std::move(onComplete)});
}

KeyboardSlides::Slide& KeyboardSlides::slideOf(const engine::Node& group) const {
    // Records of dead groups go first, since a new node could reuse an old address and inherit its
    // record.
    std::erase_if(slides_, [](const auto& entry) { return entry.second.group.expired(); });
    Slide& slide = slides_[&group];
    slide.group = group.life();
    return slide;
}

} // namespace quillo
