/*
 * Reads small rigs from text and checks both the refusals and the animations that come out. The
 * helpers wrap a fragment in the least text that makes it a whole rig, each building on the one
 * before, so a case shows little more than what is wrong with it. refusal() turns the outcome into
 * a string, and the table compares it with part of a message. The other tests apply an animation
 * to a copy of the setup pose and read the first bone.
 */
#include "engine/skeleton/skeleton_reader.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

std::string refusal(const std::string& json) {
    try {
        readSkeleton(json);
        // Matches none of the expected messages, so a rig that is wrongly accepted fails its case.
        // An exception other than FormatError is not caught here.
        return "accepted";
    } catch (const FormatError& error) {
        return error.what();
    }
}

std::string rig(const std::string& rest) {
    // Gives the rig one region, "body", which cases use as a known part or as a name already
    // taken. The rest must bring its own "slots", without which a rig is refused.
    return R"({"regions": {"body": [0, 0, 10, 10]}, )" + rest + "}";
}

std::string withBones(const std::string& bones) {
    return rig(R"("slots": [], "bones": [)" + bones + "]");
}

std::string withAnimation(const std::string& animation) {
    return rig(R"("slots": ["body"], "animations": {"a": )" + animation + "}");
}

std::string withRootKeys(const std::string& keys) {
    // No bone is declared, because the root is always there; that is also why a bone named "root"
    // is refused below.
    return withAnimation(R"({"bones": {"root": {)" + keys + "}}}");
}

TEST(SkeletonReader, SaysWhatIsWrongAndWhere) {
    // Pairs of a rig and a part of the message it must give, which mostly starts with the path to
    // the offending value, counting from 0: "bones[0].at[1]" is the second number of the first
    // bone's "at". Some near neighbours differ in where they fail: 1e300 is a number but out of
    // range, while 1e999 cannot be read as one at all. An animation that is like itself gets the
    // same answer as one like an unknown name.
    const std::pair<std::string, std::string> cases[] = {
        {"", "parse error at line 1"},
        {"[]", "expected an object"},
        {std::string(100'000, '['), "nested too deeply"},
        {"{}", R"("slots" is missing)"},
        {rig(R"("slots": [], "skin": {})"), "skin: unknown key"},
        {R"({"slots": [], "regions": {"a": [0, 0, -1, 1]}})", "regions.a: negative size"},
        {withBones(R"({"name": "a", "parent": "a", "at": [0, 0]})"),
         R"(bones[0].parent: unknown parent "a")"},
        {withBones(R"({"name": "root", "at": [0, 0]})"), R"(bones[0].name: "root" exists already)"},
        {withBones(R"({"name": "a", "at": [0, "1"]})"), "bones[0].at[1]: expected a number"},
        {withBones(R"({"name": "a", "at": [0, 1e300]})"), "bones[0].at[1]: expected a number from"},
        {withBones(R"({"name": "a", "at": [0, 1e999]})"), "number overflow"},
        {rig(R"("slots": ["body", "body"])"), R"(slots[1]: "body" exists already)"},
        {rig(R"("slots": ["bdoy"])"), R"(slots[0]: unknown part "bdoy")"},
        {rig(R"("slots": [{"name": "body", "bone": "b"}])"), R"(slots[0].bone: unknown bone "b")"},
        {rig(R"("slots": [{"name": "body", "color": "#12345g"}])"), "slots[0].color: expected a colour"},
        {rig(R"("slots": [], "polygons": {"p": [[0, 0], [1, 1]]})"), "polygons.p: expected at least 3"},
        {rig(R"("slots": [], "polygons": {"body": []})"), "polygons.body: a part has this name"},
        {rig(R"("slots": ["hat"], "skins": {"s": {"hat": "cap"}})"), R"(skins.s.hat: unknown part "cap")"},
        {rig(R"("slots": ["body"], "skins": {"s": {"bdoy": null}})"), "skins.s.bdoy: no slot ever holds"},
        {withAnimation(R"({"like": "a"})"), R"(animations.a.like: unknown or circular animation "a")"},
        {withAnimation(R"({"slots": {"s": {}}})"), R"(animations.a.slots.s: unknown slot "s")"},
        {withAnimation(R"({"slots": {"body": {"attachment": [[0, "x"]]}}})"), R"([0][1]: unknown part "x")"},
        {withAnimation(R"({"events": [[1, "x"], [0.5, "y"]]})"), "events[1]: earlier than"},
        {withAnimation(R"({"duration": 1, "events": [[2, "x"]]})"), "a.duration: ends before the last key"},
        {withRootKeys(R"("rotate": [], "rotate": [])"), "animations.a.bones.root.rotate: given twice"},
        {withRootKeys(R"("rotation": [])"),
         "root.rotation: unknown key; known here: rotate, translate, scale"},
        {withRootKeys(R"("rotate": [[1, 0], [1, 5]])"), "rotate[1]: not later than the key before it"},
        {withRootKeys(R"("rotate": [[-1, 0]])"), "rotate[0][0]: expected a number from 0"},
        {withRootKeys(R"("rotate": [[0, 0, "bounce"]])"), R"(rotate[0][2]: unknown easing "bounce")"},
        {withRootKeys(R"("scale": [[0, 2]])"), "scale[0]: expected at least 3 values"},
    };
    // The text shown on failure is cut to 200 characters, as one case is 100,000 long.
    for (const auto& [json, message] : cases)
        EXPECT_THAT(refusal(json), testing::HasSubstr(message)) << json.substr(0, 200);
}

TEST(SkeletonReader, AnAnimationLikeAnotherReplacesOnlyTheTimelinesItGives) {
    // The copy comes before its model, so "like" may name an animation further down. Its empty
    // "scale" counts as given: it removes the model's timeline, and the scale stays at the setup
    // pose's 1 and not 5. Translation, duration and events are not given and come from the model.
    const auto data = readSkeleton(rig(R"("slots": [], "animations": {
        "copy": {"like": "model", "bones": {"root": {"rotate": [[0, 20]], "scale": []}}},
        "model": {"duration": 3, "events": [[1, "pop"]],
                  "bones": {"root": {"rotate": [[0, 10]], "translate": [[0, 1, 2]], "scale": [[0, 5, 5]]}}}})"));
    const Animation& copy = *data->findAnimation("copy");
    Pose pose = data->setupPose;
    copy.apply(0ms, pose);

    EXPECT_EQ(pose.bones[0].rotation, 20);
    EXPECT_EQ(pose.bones[0].translation, (Vec2{1, 2}));
    EXPECT_EQ(pose.bones[0].scale, (Vec2{1, 1}));
    EXPECT_EQ(copy.duration, 3s);
    EXPECT_EQ(copy.events.size(), 1);
}

TEST(SkeletonReader, KeysEaseFromTheSetupPoseIntoEachKeyAndHoldTheLast) {
    const auto data = readSkeleton(
        withRootKeys(R"("rotate": [[1, 100, "linear"], [2, 200, "inQuad"], [3, 0, "step"], [6, 400]])"));
    // An easing belongs to the key it leads to. At 1500 ms inQuad has covered a quarter of the way
    // from 100 to 200, and "step" holds 200 until its key at 3s. The last key names no easing and
    // is not linear: at 4s, a third of the way, it has covered a quarter of the 400, as half a
    // cosine wave would. Past the last key the value stays at 400, without being wrapped into a
    // single turn.
    const std::pair<Duration, double> cases[] = {{0s, 0}, {250ms, 25}, {1500ms, 125}, {2999ms, 200},
                                                 {3s, 0}, {4s, 100},   {9s, 400}};
    for (const auto& [time, rotation] : cases) {
        Pose pose = data->setupPose;
        data->animations[0].apply(time, pose);
        EXPECT_NEAR(pose.bones[0].rotation, rotation, 1e-9) << time.count();
    }
}

} // namespace
} // namespace engine
