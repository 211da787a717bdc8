/*
 * Singer holds a character's state, timers and sounds, and SingerView draws it as a skeleton with
 * two floating notes. State changes go through Singer::setState(), which records the state and
 * passes it to the view, where skin and animation are chosen. Events from the animation come back
 * to Singer::onAnimationEvent(), which plays the sounds. The view moves between the idle, drag and
 * paired layers as the singer is picked up, dropped and paired. Each of the two has its own scope,
 * which destroy() cancels.
 */
#include "activities/pitchy/singer.hpp"

#include "activities/pitchy/island.hpp"
#include "engine/display/stage.hpp"
#include "lib/audio/audio_manager.hpp"
#include "lib/skeleton/spine_manager.hpp"
#include "lib/utils/asset_folders.hpp"

#include <algorithm>

namespace quillo::pitchy {

namespace {

const std::string rig = "pitchy_beans";
constexpr double rigDrop = 30;
constexpr double noteScale = 0.2;
constexpr engine::Color noteTint{1, 237 / 255.0, 15 / 255.0};
constexpr double sideMargin = 200;
constexpr double topMargin = 120;
// Leaves room for a whole song: the second note appears at 600 ms and is gone 1800 ms later, at
// 2400 ms.
constexpr engine::Duration repeatPeriod = 2700ms;

} // namespace

SingerView::SingerView(engine::Stage& stage, SpineManager& spines, Singer& singer, double scale,
                       int facingSign, const std::string& skin, const SingerLayers& layers)
    : Group(stage),
      controller(singer),
      originalScale(scale),
      standingSkin(skin),
      swimmingSkin(skin + "_water"),
      layers(layers),
      scope_(stage.scheduler()) {
    // A facingSign of -1 mirrors the view; yScale stays unsigned, so it is never upside down.
    xScale = scale * facingSign;
    yScale = scale;
    spineView = spines.createSpineView(*this, rig);
    if (spineView) {
        spineView->y = rigDrop;
        spineView->skeleton.setSkin(skin);
        // Subscribed through scope_, so destroy() ends it along with the view's timers.
        scope_.on(spineView->animationState.onEvent,
                  [this](int track, const std::string& event) { controller.onAnimationEvent(track, event); });
    }
    createNotes(layers.notes);
}

void SingerView::play(const std::string& animation, bool loop) {
    if (spineView)
        spineView->animationState.setAnimationByName(track, animation, loop);
}

void SingerView::showSkin(const std::string& skin) {
    if (spineView)
        spineView->skeleton.setSkin(skin);
}

// Picks skin and animation from the new state. The order of the tests matters: an idle singer that
// is mismatched shows the wrong match even if it is swimming, and only then does swimming count.
// Singing, happy and celebrating leave the skin as it was.
void SingerView::setState(SingerState next, bool swimming, bool mismatched, int noteCount) {
    if (next == SingerState::singing) {
        play(noteCount > 1 ? "idle_to_sing2" : "idle_to_sing", false);
    } else if (next == SingerState::dragging || (next == SingerState::idle && !swimming && !mismatched)) {
        showSkin(standingSkin);
        play("stand_idle", true);
    } else if (next == SingerState::idle && mismatched) {
        showSkin(standingSkin);
        play("wrong_match", false);
    } else if (next == SingerState::idle) {
        showSkin(swimmingSkin);
        play("water_idle", true);
    } else if (next == SingerState::happy) {
        // state still holds the previous value here, so a repeated happy does not restart the
        // animation. After a song the previous state is singing, and it plays anew.
        if (state != SingerState::happy && spineView) {
            play("celebrate_match", false);
            spineView->animationState.addAnimationByName(track, "celebrate_match_idle", true);
        }
    } else if (next == SingerState::celebrating) {
        scope_.after(0ms, [this] { play("celebrate_loop", true); });
    }
    // Has to stay last, because the happy case above compares with the old state.
    state = next;
}

void SingerView::pickUp() {
    layers.drag.insert(*this);
}

// Keeps the singer inside the content while it is dragged: a finger at (50, 60) puts it at (200,
// 120).
void SingerView::move(double toX, double toY) {
    constexpr engine::Size area = engine::Screen::content;
    x = std::clamp(toX, sideMargin, area.width - sideMargin);
    y = std::clamp(toY, topMargin, area.height - topMargin);
}

// Without a position the singer stays where the drag left it and only changes layer.
void SingerView::drop(std::optional<engine::Vec2> at) {
    if (at)
        moveTo(*at);
    layers.idle.insert(*this);
}

void SingerView::pair() {
    layers.paired.insert(*this);
    dance();
}

void SingerView::dance() {
    cancelTransitions();
}

void SingerView::createNotes(engine::Group& noteLayer) {
    notes[0] = createNote(noteLayer, noteOffsets[0].x, noteOffsets[0].y);
    notes[1] = createNote(noteLayer, noteOffsets[1].x, noteOffsets[1].y);
}

// The two offsets are not used: showNote() works out the place each time, since the singer may
// have moved.
engine::Handle<engine::Image> SingerView::createNote(engine::Group& noteLayer, double, double) {
    auto& note = noteLayer.add<engine::Image>(assets::imgDir + "pitchy/note.png");
    note.setScale(noteScale);
    note.tint = noteTint;
    note.alpha = 0;
    return note;
}

// Notes count from 1, and i must be 1 or 2, as it indexes the array without a test.
void SingerView::showNote(int i) {
    engine::Image* note = notes[i - 1].get();
    if (!note || isRemoved())
        return;
    // The note lives in another layer, so its offset goes from the singer's coordinates through
    // the content's to that layer's. The singer's scale and mirroring are thus included.
    const engine::Vec2 at = note->parent()->contentToLocal(localToContent(noteOffsets[i - 1]));
    note->moveTo(at);
    note->alpha = 0;
    note->cancelTransitions();
    // The note fades in over 200 ms, rises 100 units during 1800 ms, and fades out in the last 200
    // of them.
    note->scope().animate(*note, {.alpha = 1, .time = 200ms});
    note->scope().animate(*note, {.y = at.y - 100, .time = 1800ms, .easing = engine::Easing::outQuad});
    note->scope().animate(*note, {.alpha = 0, .time = 200ms, .delay = 1600ms});
}

void SingerView::destroy() {
    // Comes first, so that no event or delayed animation reaches a view that is being taken down.
    scope_.cancelAll();
    // The notes are children of the notes layer and would outlive the view if only the view were
    // removed.
    for (const auto& note : notes)
        if (note)
            note->remove();
    if (spineView)
        spineView->destroy();
    remove();
}

Singer::Singer(SpineManager& spines, AudioManager& audio, const SingerLayers& layers,
               const SingerOptions& options)
    : index(options.index),
      ordering(options.ordering),
      cohort(options.cohort),
      order(options.order),
      stationary(options.stationary),
      facingSign(options.facingSign),
      swimming(!options.stationary),
      noteSounds(options.noteSounds),
      skin(options.skin),
      noteLen(options.noteLen),
      audio_(audio),
      scope_(layers.idle.stage().scheduler()) {
    // Made in the body, when the singer's own fields are set, because the view receives *this.
    view =
        layers.idle.add<SingerView>(spines, *this, options.scale, options.facingSign, options.skin, layers);
    view->moveTo(options.at);
    // Needs the view in place, as it starts the first animation: swimming for a singer that can
    // move, standing for a stationary one.
    setState(SingerState::idle);
}

void Singer::setState(SingerState next) {
    state = next;
    if (view)
        view->setState(next, swimming, mismatched, static_cast<int>(noteSounds.size()));
}

void Singer::pickUp(engine::TouchId id, double x, double y) {
    touchId = id;
    // Cleared before setState(), which hands the flag on to the view.
    swimming = false;
    if (view)
        view->pickUp();
    setState(SingerState::dragging);
    move(x, y);
}

void Singer::move(double x, double y) {
    if (view)
        view->move(x, y);
}

// A null island means the water: the singer stays where it is, swims, and forgets its last socket.
void Singer::drop(Island* island) {
    if (view)
        view->drop(island ? std::optional(engine::Vec2{island->x, island->y + island->perchOffset})
                          : std::nullopt);
    lastSocket = island ? engine::Handle<Island>(*island) : engine::Handle<Island>();
    touchId.reset();
    // Must precede setState(idle), which chooses between the swimming and the standing look by
    // this flag.
    swimming = island == nullptr;
    setState(SingerState::idle);
}

// Counts from 1; a number outside the list is ignored.
void Singer::playNoteSound(int i) {
    if (i >= 1 && i <= static_cast<int>(noteSounds.size()))
        audio_.playSound(assets::soundDir + noteSounds[i - 1]);
}

void Singer::playNoteSounds() {
    // Notes start 500 ms apart after a lead of 200 ms: at 200, 700, 1200 and so on.
    for (int i = 1; i <= static_cast<int>(noteSounds.size()); ++i)
        scope_.after(engine::Duration(200 + 500 * (i - 1)), [this, i] { playNoteSound(i); });
}

// At most two notes are drawn, however many sounds the singer has.
void Singer::sing() {
    singNotes(noteSounds.size() > 1 ? 2 : 1);
}

void Singer::singNotes(int count) {
    playNoteSounds();
    if (view)
        view->showNote(1);
    if (count == 2)
        scope_.after(600ms, [this] {
            if (view)
                view->showNote(2);
        });
    // A celebrating singer keeps its animation and only sounds its notes.
    if (state != SingerState::celebrating)
        setState(SingerState::singing);
    // Without this, the end of an earlier song could cut the new one short.
    singFinishedTimer.cancel();
    singFinishedTimer = scope_.after(count == 2 ? 1500ms : 900ms,
                                     [this] { setState(paired ? SingerState::happy : SingerState::idle); });
}

void Singer::startSinging() {
    // A second call would otherwise start a second repeating timer.
    if (isSinging)
        return;
    isSinging = true;
    sing();
    singingTimer = scope_.every(repeatPeriod, [this] { sing(); });
}

void Singer::stopSinging() {
    // A singer that was not singing repeatedly keeps its state. For one that was, the finish timer
    // is cancelled too, as it would set the state once more afterwards.
    if (isSinging) {
        isSinging = false;
        setState(SingerState::idle);
        singFinishedTimer.cancel();
    }
    singingTimer.cancel();
}

void Singer::pair() {
    // Read when a song ends: a paired singer then turns happy instead of idle.
    paired = true;
    if (view)
        view->pair();
}

void Singer::celebrate() {
    setState(SingerState::celebrating);
}

void Singer::startDancing() {
    const auto dance = [this] {
        if (view && state != SingerState::celebrating)
            view->dance();
    };
    dance();
    // With a note length of 2000 ms this repeats every 6000 ms. The check inside leaves out the
    // rounds that fall while the singer celebrates.
    scope_.every(3 * noteLen, dance);
}

void Singer::onAnimationEvent(int, const std::string& event) {
    if (event == "woohoo") {
        // In ordering layouts the singer cheers with its own notes instead of the shared sound.
        if (ordering)
            playNoteSounds();
        else
            audio_.playSound(assets::soundDir + "pitchy/woohoo.wav");
    } else if (event == "incorrect") {
        audio_.playSound(assets::soundDir + "pitchy/incorrect.wav");
    }
}

void Singer::destroy() {
    // Nothing of it may sing on once it is gone: its timers, the scheduled notes among them, end here.
    scope_.cancelAll();
    isSinging = false;
    if (view)
        view->destroy();
    // With the handle empty, the methods that test view skip the drawing, and a second destroy()
    // does no harm.
    view = {};
}

} // namespace quillo::pitchy
