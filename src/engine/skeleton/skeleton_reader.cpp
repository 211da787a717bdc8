/*
 * Builds a rig from JSON section by section, turning names into list indices as it goes. The order
 * of the sections matters: a name can be looked up only once the thing it names has been read, so
 * bones come first, regions before skins, skins before slots, and slots before animations. The
 * reader gathers the result in data_ and notes in held_ which attachments the slots use, for a
 * last check of the skins.
 */
#include "engine/skeleton/skeleton_reader.hpp"

#include <set>
#include <span>

namespace engine {
namespace {

using Values = std::span<const JsonField>;

std::string quoted(const std::string& name) {
    return '"' + name + '"';
}

template <class Named>
int lookUp(const std::vector<Named>& list, const std::string& kind, const std::string& name,
           const JsonField& place) {
    const int index = indexNamed(list, name);
    if (index == noIndex)
        place.refuse("unknown " + kind + " " + quoted(name));
    return index;
}

// Returns the field's own text, so the caller has to copy it while the field still exists.
template <class Named>
const std::string& newName(const std::vector<Named>& list, const JsonField& name) {
    if (indexNamed(list, name.text()) != noIndex)
        name.refuse(quoted(name.text()) + " exists already");
    return name.text();
}

// No easing is the result for "step" alone; other names that are not easings are refused.
std::optional<Easing> readEasing(const JsonField& name) {
    const auto easing = easingNamed(name.text());
    if (!easing && name.text() != "step")
        name.refuse("unknown easing " + quoted(name.text()));
    return easing;
}

/// Reads keys of the form [time, `count` values, optional easing], in place of any that the target had.
template <class Value, class ReadValue>
void readTimeline(const JsonField& field, std::vector<Timeline<Value>>& timelines, int target, Value setup,
                  std::size_t count, const ReadValue& readValue) {
    // Attachments are the int values. They cannot be blended, so their keys may not name an
    // easing.
    constexpr bool eases = !std::is_same_v<Value, int>;
    std::vector<Keyframe<Value>> keys;
    for (const JsonField& key : field.items()) {
        // A translation has a count of 2, so its keys hold 3 items, or 4 with an easing.
        const auto values = key.items(1 + count, 1 + count + (eases ? 1 : 0));
        Keyframe<Value> keyframe{values[0].seconds(), readValue(Values(values).subspan(1))};
        if (eases)
            keyframe.easing = values.size() > 1 + count ? readEasing(values.back()) : Easing::inOutSine;
        // Times must strictly increase, so two keys at the same time are refused as well.
        if (!keys.empty() && keyframe.time <= keys.back().time)
            key.refuse("not later than the key before it");
        keys.push_back(keyframe);
    }

    // The target may have a timeline inherited through "like". It goes even when the new list is
    // empty, which is how an animation drops inherited keys.
    std::erase_if(timelines, [target](const auto& timeline) { return timeline.target == target; });
    if (keys.empty())
        return;
    // Makes every timeline start at zero: if the first key is at 0.5 s, the setup value is put in
    // at 0 s and the animation moves on from there.
    if (keys.front().time > 0ms)
        keys.insert(keys.begin(), {0ms, setup});
    timelines.push_back({target, std::move(keys)});
}

std::vector<AnimationEvent> readEvents(const JsonField& field) {
    std::vector<AnimationEvent> events;
    for (const JsonField& event : field.items()) {
        const auto values = event.items(2, 2);
        // Unlike keys, events may share a time; they then keep their order in the file.
        if (!events.empty() && values[0].seconds() < events.back().time)
            event.refuse("earlier than the event before it");
        events.push_back({values[0].seconds(), values[1].text()});
    }
    return events;
}

// Looks only at the last element of each list, which relies on the times being in order and on
// readTimeline never storing a timeline without keys.
Duration lastKeyTime(const Animation& animation) {
    Duration last = animation.events.empty() ? 0ms : animation.events.back().time;
    const auto include = [&last](const auto& timelines) {
        for (const auto& timeline : timelines)
            last = std::max(last, timeline.keys.back().time);
    };
    include(animation.rotations);
    include(animation.translations);
    include(animation.scales);
    include(animation.colors);
    include(animation.attachments);
    return last;
}

class Reader {
public:
    explicit Reader(double scale) : scale_(scale) {}

    // Can be called only on a reader that is given up, because the result is moved out of it.
    SkeletonData read(const JsonField& file) && {
        file.allowKeys({"density", "regions", "bones", "slots", "polygons", "skins", "animations"});
        // The root takes index 0, which bones without a parent and slots without a bone fall back
        // on.
        addBone({"root"});
        for (const JsonField& bone : file.itemsOf("bones"))
            readBone(bone);
        for (const JsonField& region : file.membersOf("regions"))
            readPart(region);
        for (const JsonField& polygon : file.membersOf("polygons"))
            readPolygon(polygon);
        // Skins may introduce attachment names of their own, which slots and animations can use
        // only if the skins are read first.
        for (const JsonField& skin : file.membersOf("skins"))
            readSkin(skin);
        for (const JsonField& slot : file.get("slots").items())
            readSlot(slot);
        readAnimations(file.membersOf("animations"));
        // The skins are gone through again because held_ is complete only after the slots and all
        // animations have been read.
        for (const JsonField& skin : file.membersOf("skins"))
            checkIsWorn(skin);
        return std::move(data_);
    }

private:
    // Keeps the setup pose as long as the bone list, since both are used with the same index.
    void addBone(SkeletonData::Bone bone) {
        data_.bones.push_back(std::move(bone));
        data_.setupPose.bones.emplace_back();
    }

    void readBone(const JsonField& bone) {
        bone.allowKeys({"name", "parent", "at"});
        // The parent is looked up among the bones read so far, so it has to stand earlier in the
        // file. That gives the order in which a skeleton can compute its transforms in one pass.
        const auto parent = bone.find("parent");
        addBone({newName(data_.bones, bone.get("name")),
                 parent ? lookUp(data_.bones, "parent", parent->text(), *parent) : 0,
                 bone.get("at").point() * scale_});
    }

    void readPart(const JsonField& region) {
        const auto box = region.items(4, 4);
        const Vec2 topLeft{box[0].number(), box[1].number()};
        const Vec2 size{box[2].number(), box[3].number()};
        if (size.x < 0 || size.y < 0)
            region.refuse("negative size");
        // The index is taken before the part is added, so it is the one the part is about to get.
        data_.attachments.push_back({region.key(), static_cast<int>(data_.parts.size())});
        data_.parts.push_back(
            {region.key(), Bounds::at(topLeft * scale_, {size.x * scale_, size.y * scale_})});
    }

    void readPolygon(const JsonField& polygon) {
        // Regions have been read by now, so this catches a polygon that would share its name with
        // a region's attachment.
        if (indexNamed(data_.parts, polygon.key()) != noIndex)
            polygon.refuse("a part has this name already");
        data_.attachments.push_back({polygon.key()});
        // With at least three corners a polygon is never empty, and readSkin can tell polygon
        // attachments by that.
        for (const JsonField& corner : polygon.items(3, SIZE_MAX))
            data_.attachments.back().polygon.push_back(corner.point() * scale_);
    }

    void readSkin(const JsonField& field) {
        SkeletonData::Skin skin{field.key()};
        for (const JsonField& entry : field.members()) {
            // A name known only from skins becomes an attachment without a part, so it shows
            // nothing until a skin that gives it one is worn.
            if (indexNamed(data_.attachments, entry.key()) == noIndex)
                data_.attachments.push_back({entry.key()});
            const int attachment = indexNamed(data_.attachments, entry.key());
            if (!data_.attachments[attachment].polygon.empty())
                entry.refuse("a skin cannot replace a polygon");
            // Null stores noIndex, which hides the attachment in this skin; leaving the entry out
            // would keep the attachment's own part.
            skin.parts[attachment] =
                entry.isNull() ? noIndex : lookUp(data_.parts, "part", entry.text(), entry);
        }
        data_.skins.push_back(std::move(skin));
    }

    void checkIsWorn(const JsonField& skin) const {
        for (const JsonField& entry : skin.members())
            if (!held_.contains(entry.key()))
                entry.refuse("no slot ever holds this attachment");
    }

    // Used for setup attachments and for keys alike, so that held_ takes in both. Null stands for
    // an empty slot and is not recorded.
    int readAttachment(const JsonField& name) {
        if (name.isNull())
            return noIndex;
        held_.insert(name.text());
        return lookUp(data_.attachments, "part", name.text(), name);
    }

    void readSlot(const JsonField& slot) {
        // A slot may be just a text, which then serves as its name, its bone and its attachment:
        // "arm" sits on the bone "arm" and holds the attachment "arm". If there is no such bone,
        // the index -1 is raised to 0, the root.
        const bool bare = slot.isText();
        if (!bare)
            slot.allowKeys({"name", "bone", "attachment", "color"});
        const auto option = [&](std::string_view key) { return bare ? std::nullopt : slot.find(key); };
        const JsonField name = bare ? slot : slot.get("name");
        const auto bone = option("bone");
        const auto color = option("color");

        data_.slots.push_back(
            {newName(data_.slots, name), bone ? lookUp(data_.bones, "bone", bone->text(), *bone)
                                              : std::max(0, indexNamed(data_.bones, name.text()))});
        data_.setupPose.slots.push_back(
            {readAttachment(option("attachment").value_or(name)), color ? color->color() : colors::white});
    }

    /// Each after the one it is like, so that their order in the file does not matter.
    void readAnimations(std::vector<JsonField> waiting) {
        while (!waiting.empty()) {
            const auto ready = std::ranges::find_if(waiting, [this](const JsonField& animation) {
                const auto like = animation.find("like");
                return !like || data_.findAnimation(like->text());
            });
            // When none is ready, every animation left has a "like", so the first one can be named
            // in the refusal. Two animations that are like each other end here, and so does one
            // that is like itself.
            if (ready == waiting.end()) {
                const JsonField like = waiting.front().get("like");
                like.refuse("unknown or circular animation " + quoted(like.text()));
            }
            data_.animations.push_back(readAnimation(*ready));
            waiting.erase(ready);
        }
    }

    Animation readAnimation(const JsonField& field) {
        field.allowKeys({"like", "duration", "bones", "slots", "events"});
        const auto like = field.find("like");
        // Starts from a full copy, so keys, events and duration carry over unless the fields below
        // replace them.
        Animation animation = like ? *data_.findAnimation(like->text()) : Animation{};
        animation.name = field.key();
        for (const JsonField& bone : field.membersOf("bones"))
            readBoneKeys(bone, animation);
        for (const JsonField& slot : field.membersOf("slots"))
            readSlotKeys(slot, animation);
        // The new events replace the inherited ones as a whole; the two lists are not merged.
        if (const auto events = field.find("events"))
            animation.events = readEvents(*events);

        const auto duration = field.find("duration");
        if (duration && duration->seconds() < lastKeyTime(animation))
            duration->refuse("ends before the last key");
        // Without a duration of its own the animation keeps the inherited one, but grows to fit
        // its keys: from 2 s, a last key at 1.5 s leaves 2 s and one at 3 s makes it 3 s.
        animation.duration =
            duration ? duration->seconds() : std::max(animation.duration, lastKeyTime(animation));
        return animation;
    }

    void readBoneKeys(const JsonField& field, Animation& animation) const {
        const int bone = lookUp(data_.bones, "bone", field.key(), field);
        // Keys are differences from the setup pose, so a default BonePose is the value to start
        // from.
        const BonePose setup;
        const auto pair = [](Values values) { return Vec2{values[0].number(), values[1].number()}; };
        field.allowKeys({"rotate", "translate", "scale"});
        if (const auto keys = field.find("rotate"))
            readTimeline(*keys, animation.rotations, bone, setup.rotation, 1,
                         [](Values values) { return values[0].number(); });
        // Translations are lengths and follow the rig's scale; rotations and scale factors do not.
        if (const auto keys = field.find("translate"))
            readTimeline(*keys, animation.translations, bone, setup.translation, 2,
                         [&](Values values) { return pair(values) * scale_; });
        if (const auto keys = field.find("scale"))
            readTimeline(*keys, animation.scales, bone, setup.scale, 2, pair);
    }

    void readSlotKeys(const JsonField& field, Animation& animation) {
        const int slot = lookUp(data_.slots, "slot", field.key(), field);
        // Slots, unlike bones, have setup values of their own, so a timeline that starts late
        // begins with this slot's attachment or colour.
        const SlotPose setup = data_.setupPose.slots[slot];
        field.allowKeys({"attachment", "color"});
        if (const auto keys = field.find("attachment"))
            readTimeline(*keys, animation.attachments, slot, setup.attachment, 1,
                         [this](Values values) { return readAttachment(values[0]); });
        if (const auto keys = field.find("color"))
            readTimeline(*keys, animation.colors, slot, setup.color, 1,
                         [](Values values) { return values[0].color(); });
    }

    double scale_;
    SkeletonData data_;
    std::set<std::string> held_; ///< The attachments that a slot starts with or is keyed to.
};

} // namespace

std::shared_ptr<const SkeletonData> readSkeleton(std::string_view json, double scale) {
    return std::make_shared<const SkeletonData>(Reader(scale).read(JsonField::parse(json)));
}

} // namespace engine
