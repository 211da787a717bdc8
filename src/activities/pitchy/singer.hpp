#pragma once

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "lib/skeleton/spine_view.hpp"

namespace quillo {
class AudioManager;
class SpineManager;
} // namespace quillo

namespace quillo::pitchy {

using namespace std::chrono_literals;

class Island;
class Singer;

/// What a singer is doing, as its view last showed it.
enum class SingerState { idle, dragging, singing, happy, celebrating };

/// The layers a singer moves between, from below; notes float in the top one, in screen coordinates.
struct SingerLayers {
    engine::Group& paired;
    engine::Group& idle;
    engine::Group& drag;
    engine::Group& notes;
};

/// What a singer looks like and how it moves; only its singer drives it.
class SingerView : public engine::Group {
public:
    static constexpr int track = 1;

    SingerView(engine::Stage& stage, SpineManager& spines, Singer& controller, double scale, int facingSign,
               const std::string& skin, const SingerLayers& layers);

    void setState(SingerState next, bool swimming, bool mismatched, int noteCount);
    void pickUp();
    void move(double x, double y);
    void drop(std::optional<engine::Vec2> at);
    void pair();
    void dance();
    void createNotes(engine::Group& noteLayer);
    engine::Handle<engine::Image> createNote(engine::Group& noteLayer, double xOffset, double yOffset);
    void showNote(int i);
    void destroy();

    Singer& controller;
    double originalScale;
    engine::Handle<SpineView> spineView;
    std::string standingSkin;
    std::string swimmingSkin;
    SingerLayers layers;
    std::array<engine::Handle<engine::Image>, 2> notes;
    std::array<engine::Vec2, 2> noteOffsets{engine::Vec2{220, -400}, engine::Vec2{50, -300}};
    SingerState state = SingerState::idle;

private:
    void play(const std::string& animation, bool loop);
    void showSkin(const std::string& skin);

    engine::Scope scope_;
};

/// What a singer is made with.
struct SingerOptions {
    int index = 1;
    bool ordering = false;
    engine::Vec2 at;
    double scale = 0.65;
    int cohort = 1;
    int order = 0;
    int facingSign = 1;
    bool stationary = false;
    std::string skin;
    std::vector<std::string> noteSounds;
    engine::Duration noteLen = 2000ms;
};

/// A small creature that sings its note, is dragged by one finger, swims or stands on an island, and is happy
/// when its group is solved.
class Singer {
public:
    Singer(SpineManager& spines, AudioManager& audio, const SingerLayers& layers,
           const SingerOptions& options);
    ~Singer() { destroy(); }
    Singer(const Singer&) = delete;
    Singer& operator=(const Singer&) = delete;

    void setState(SingerState next);
    void pickUp(engine::TouchId touchId, double x, double y);
    void move(double x, double y);
    void drop(Island* island);
    void playNoteSound(int i);
    void playNoteSounds();
    void sing();
    void singNotes(int count);
    void startSinging();
    void stopSinging();
    void pair();
    void celebrate();
    void startDancing();
    void onAnimationEvent(int track, const std::string& event);
    void destroy();
    /// What the handles kept by islands and hints watch: they fall empty when the singer is gone.
    std::weak_ptr<const void> life() const { return life_; }

    int index;
    bool ordering;
    int cohort;
    int order;
    bool stationary;
    int facingSign;
    bool swimming;
    std::vector<std::string> noteSounds;
    bool touchable = true;
    std::string skin;
    engine::Handle<SingerView> view;
    SingerState state = SingerState::idle;
    std::optional<engine::TouchId> touchId;
    engine::Handle<Island> lastSocket;
    bool paired = false;
    bool mismatched = false;
    bool isSinging = false;
    engine::Ticket singingTimer;
    engine::Ticket singFinishedTimer;
    engine::Duration noteLen;

    // The activity's own, unread by the singer.
    int id = 0;
    engine::Vec2 start;
    engine::Duration pickUpTime{};
    bool inSpotlight = false;

private:
    AudioManager& audio_;
    engine::Scope scope_;
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

} // namespace quillo::pitchy
