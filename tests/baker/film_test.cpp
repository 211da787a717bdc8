/*
 * Bakes a small film of a sliding box with a beep and decodes the products with ffmpeg to check
 * colour, place and time. The frames and the sound are read back as raw bytes through a memory
 * file, so nothing depends on a player. One animation is filmed through two views, which must show
 * the box at opposite times.
 */
#include "art_test.hpp"
#include "baker/process.hpp"
#include "baker/samples.hpp"

namespace baker {
namespace {

class Film : public ArtTest {
protected:
    // The output's path exists before ffmpeg starts, so -y is needed to let it write there.
    std::string decode(const std::string& film, const Command& how) const {
        const MemoryFile out;
        run(Command{"ffmpeg", "-y", "-i", assets / film} + how + Command{out.path()});
        return out.content();
    }

    // The comma in the select expression is escaped because a bare one would start the next
    // filter. The conversion to RGB comes before the crop, since yuv420p shares its colour among 2
    // by 2 pixels and cannot give a single one. The tolerance of 4 allows for lossy coding.
    void expectColor(const std::string& film, int frame, int x, int y, std::array<int, 3> expected) const {
        const std::string pick = "select=eq(n\\," + std::to_string(frame) +
                                 "),format=rgb24,crop=1:1:" + std::to_string(x) + ":" + std::to_string(y);
        const std::string rgb = decode(film, {"-vf", pick, "-frames:v", "1", "-f", "rawvideo"});
        ASSERT_EQ(rgb.size(), 3U);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(static_cast<unsigned char>(rgb[i]), expected[i], 4)
                << film << " " << frame << " " << x;
    }
};

TEST_F(Film, ShowsEachViewInTrueColoursAndInTimeWithItsSound) {
    update(
        {{"videos/it/parts.svg",
          svg("0 0 200 100", R"(<g id="box"><rect fill="#32b6a0" width="50" height="100"/></g>)")},
         {"videos/it/rig.json", R"({"bones": [{"name": "box", "at": [0, 0]}], "slots": ["box"], "animations":
                {"slide": {"duration": 1, "bones": {"box": {"translate": [[0, 0, 0], [0.5, 100, 0]]}}}}})"},
         {"videos/it/beep.sox", "synth 3 sine 440 pad 0.5"},
         {"videos/it/film.json", R"({"animation": "slide", "soundtrack": "beep.sox", "fps": 30, "outputs": [
                {"file": "wide.mp4", "size": [128, 64], "view": [0, 0, 200, 100]},
                {"file": "right.mp4", "size": [64, 64], "view": [100, 0, 100, 100]}]})"}});
    EXPECT_THAT(products(), testing::ElementsAre("videos/right.mp4", "videos/wide.mp4"));
    EXPECT_EQ(run({"ffprobe", "-v", "error", "-select_streams", "v", "-of", "csv=p=0", "-show_entries",
                   "stream=codec_name,width,height,pix_fmt,color_space,duration,nb_frames",
                   assets / "videos/wide.mp4"}),
              "h264,128,64,yuv420p,bt709,1.000000,30");

    const std::array teal{0x32, 0xb6, 0xa0}, white{255, 255, 255};
    // Both films show 100 units in 64 pixels, so pixel (16, 32) is the point (25, 50) of the wide
    // view and (125, 50) of the right one. The box covers 0 to 50 at first and 100 to 150 at frame
    // 15, which is 0.5 s at 30 frames a second.
    expectColor("videos/wide.mp4", 0, 16, 32, teal);
    expectColor("videos/wide.mp4", 15, 16, 32, white);
    expectColor("videos/right.mp4", 0, 16, 32, white);
    expectColor("videos/right.mp4", 15, 16, 32, teal);

    // The tone would last 3 s after its half second of silence, but the sound must end with the
    // film after 1 s.
    const Samples sound = samplesFrom(decode("videos/wide.mp4", {"-f", "f32le"}));
    EXPECT_NEAR(sound.size(), sampleRate, 1024);
    const auto onset = std::ranges::find_if(sound, [](StereoFrame frame) { return frame.left > 0.05; });
    EXPECT_NEAR(onset - sound.begin(), framesIn(0.5), 200);
}

} // namespace
} // namespace baker
