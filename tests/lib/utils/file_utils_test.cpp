/*
 * Checks reading, writing and copying of files, and the limits decodeJson puts on its input. The
 * file tests work in the fixture's documents and assets directories and read failures from the
 * lines its system has printed. Failing writes are provoked by values JSON cannot hold and by
 * FullDisk, which lowers the process's file size limit for as long as it lives.
 */
#include "../device_fixture.hpp"
#include "lib/utils/file_utils.hpp"

#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace quillo {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using FileUtilsTest = support::DeviceFixture;

/// While it lives, a file cannot grow past a few bytes.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // one again.
        const rlimit tight{16, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    // Undoes the constructor's steps in reverse, so the signal stays ignored until the limit is
    // lifted.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit before_{};
    // This initialiser runs before the constructor's body, so SIGXFSZ is already ignored when the
    // limit takes hold. Otherwise an oversized write would end the process instead of returning an
    // error.
    void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(FileUtilsTest, WrittenJsonIsPrivateAndReadsBack) {
    const auto file = documents.write("data.json", "old");
    const json value{{"list", {1, 0.1, "あ"}}};
    EXPECT_FALSE(readJsonFile(file));
    EXPECT_TRUE(writeJsonFile(value, file, logger));
    EXPECT_EQ(readJsonFile(file).value(), value);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DecodeJson, TakesAHundredLevelsOfNestingAndOnlyUtf8) {
    const auto nested = [](int depth, std::string_view open, std::string_view close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += "0";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    // The limit is the same for arrays and objects: 100 levels decode, 101 do not.
    for (const auto& [open, close] : {std::pair{"[", "]"}, {"{\"a\":", "}"}}) {
        EXPECT_TRUE(decodeJson(nested(100, open, close))) << open;
        EXPECT_FALSE(decodeJson(nested(101, open, close))) << open;
    }
    EXPECT_FALSE(decodeJson("\"\xff\"")) << "not UTF-8";
}

// Five megabytes of which only the first page can be read: a reader that went on past the limit, or built the
// document before looking at its depth, would touch the rest.
TEST(DecodeJson, StopsReadingWhereADocumentBecomesTooDeep) {
    const std::size_t page = sysconf(_SC_PAGESIZE);
    const std::size_t size = 5 << 20;
    void* memory = mmap(nullptr, page + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    char* text = static_cast<char*>(memory);
    std::fill_n(text, page + size, '[');
    // mprotect needs a page-aligned address, which text + page is because mmap returns one. From
    // here on a single read would crash the test.
    ASSERT_EQ(mprotect(text + page, size, PROT_NONE), 0);
    EXPECT_FALSE(decodeJson({text, page + size}));
    munmap(memory, page + size);
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndLeavesNoLitter) {
    const auto file = documents.write("data.json", "[1]");
    EXPECT_FALSE(writeJsonFile({{"text", "\xff"}}, file, logger));
    EXPECT_FALSE(writeJsonFile({{"number", std::nan("")}}, file, logger));
    // The temporary lives until the full expression ends, so the write runs under the limit: 100
    // characters and two quotes against 16 bytes.
    EXPECT_FALSE((FullDisk(), writeJsonFile(std::string(100, 'x'), file, logger)));

    EXPECT_EQ(documents.read("data.json"), "[1]");
    // One entry means that no temporary file stayed beside data.json.
    EXPECT_EQ(std::distance(fs::directory_iterator(documents.path()), {}), 1);
    EXPECT_EQ(system.printed,
              std::vector<std::string>(3, "<fileUtils>: Could not write json file data.json"));
}

TEST_F(FileUtilsTest, MoveFileCopiesEveryByteOrNone) {
    // Zero bytes, a CRLF and a byte that is not UTF-8 would expose a copy made as text or as a C
    // string.
    const std::string content = std::string(50'000, '\0') + "\r\n\xff";
    const auto source = assets.write("page.txt", content);
    const auto target = documents.write("page.html", "old");

    EXPECT_FALSE(moveFile(assets / "missing.txt", target));
    EXPECT_FALSE(moveFile(assets.path(), target));
    EXPECT_EQ(documents.read("page.html"), "old");

    EXPECT_TRUE(moveFile(source, target));
    EXPECT_EQ(documents.read("page.html"), content);
    // Despite its name moveFile leaves the source in place.
    EXPECT_TRUE(fileExists(source));
}

} // namespace
} // namespace quillo
