/*
 * Runs the real system object inside a throwaway desktop: the fixture points PATH and the XDG
 * variables into a temporary folder, where a small shell script stands in for xdg-open. Tests
 * arrange files and variables there, call make(), and compare what the system reports, stores or
 * opens. What it opens comes back through files that the script writes, which opened() waits for
 * and reads. Only one living system may hold a documents folder, so many tests let the result of
 * make() die within its own statement.
 */
#include "engine/ports/http.hpp"
#include "platform/desktop_system.hpp"
#include "support/real_time.hpp"
#include "support/scoped_environment.hpp"
#include "support/temp_folder.hpp"

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace testing;

/// A desktop of its own, whose opener writes down its process id and what it was asked.
class DesktopSystem : public Test {
protected:
    DesktopSystem() {
        // $0 is the script's own path, so both answers land beside it. The process id is written
        // first: once the argument is there, the id is complete too.
        const auto opener =
            folder.write("bin/xdg-open", "#!/bin/sh\necho $$ > \"$0.id\"\necho \"$#:$1\" > \"$0.asked\"\n");
        fs::permissions(opener, fs::perms::owner_all);
        // PATH holds nothing but this folder, so deleting the script later leaves no opener to
        // find.
        environment.set("PATH", (folder / "bin").string());
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            environment.set(name, (folder / name).string());
    }

    std::unique_ptr<System> make(const fs::path& documents = "documents") {
        return platform::makeSystem({.documents = folder / documents}, "https://example.org/app?id=");
    }

    void installMailProgram() {
        // The cache names gone.desktop first, for which no file exists, so a lookup has to go on
        // to mail.desktop.
        folder.write("XDG_DATA_DIRS/applications/mail.desktop", "");
        folder.write("XDG_DATA_DIRS/applications/mimeinfo.cache",
                     "[MIME Cache]\nx-scheme-handler/mailto=gone.desktop;mail.desktop;\n");
    }

    /// The opener's one argument, once the opener has ended and left no zombie.
    std::string opened() {
        std::string asked;
        // echo writes the newline last, so a half-written answer is not taken for a whole one.
        EXPECT_TRUE(
            support::eventually([&] { return (asked = folder.read("bin/xdg-open.asked")).ends_with('\n'); }));
        // A zombie keeps its entry in /proc until its parent has waited for it, so only a reaped
        // process makes this path vanish.
        const auto process = "/proc/" + std::to_string(std::stoi(folder.read("bin/xdg-open.id")));
        EXPECT_TRUE(support::eventually([&] { return !fs::exists(process); }));
        // Otherwise the next call would take this answer for its own.
        fs::remove(folder / "bin/xdg-open.asked");
        // The count before the colon shows that the address arrived as one argument. From
        // "1:abc\n", six characters, substr(2, 3) leaves "abc".
        EXPECT_THAT(asked, StartsWith("1:"));
        return asked.substr(2, asked.size() - 3);
    }

    // Members are destroyed in reverse order, so the environment goes before the folder that its
    // values name.
    support::TempFolder folder;
    support::ScopedEnvironment environment;
};

TEST_F(DesktopSystem, FindsItsDefaultFolders) {
    EXPECT_EQ(platform::defaultDocumentsFolder(), folder / "XDG_DATA_HOME/quillo");
    environment.set("HOME", "/home/kim");
    // An empty or relative XDG_DATA_HOME counts as unset, and the folder under HOME is used.
    for (const char* unusable : {"", "relative"}) {
        environment.set("XDG_DATA_HOME", unusable);
        EXPECT_EQ(platform::defaultDocumentsFolder(), "/home/kim/.local/share/quillo");
    }
    EXPECT_TRUE(fs::exists(platform::defaultAssetsFolder().parent_path() / "platform-tests"));
}

TEST_F(DesktopSystem, KeepsADeviceIdInAPrivateFolder) {
    // The system dies at the end of this statement and so releases the folder, which is made again
    // below to read the same id back.
    const std::string id = make("new/documents")->device().deviceId;
    EXPECT_EQ(fs::status(folder / "new/documents").permissions(), fs::perms::owner_all);
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(make("new/documents")->device().deviceId, id);
    EXPECT_NE(make("other")->device().deviceId, id);

    // Neither an unreadable id nor a folder that cannot be made stops the system: it still hands
    // out a well-formed id.
    folder.write("damaged/deviceId.txt", "\xff\xfe");
    folder.write("file", "No folder can be made here, not even by root.");
    for (const char* documents : {"damaged", "file/documents"})
        EXPECT_THAT(make(documents)->device().deviceId, MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(DesktopSystem, WritesTheDeviceIdWholeAndPrivate) {
    const auto mode = [](const fs::path& file) {
        std::ostringstream octal;
        octal << std::oct << static_cast<unsigned>(fs::status(file).permissions());
        return octal.str();
    };
    // A watch needs an existing folder. The "damaged" one exists already, through the file written
    // into it.
    fs::create_directory(folder / "documents");
    folder.write("damaged/deviceId.txt", "12");
    for (const char* documents : {"documents", "damaged"}) {
        // A reader, or a kill, at any moment finds the whole id or none: it comes by a rename, never written
        // in place.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, (folder / documents).c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO),
                  0);
        make(documents);
        std::vector<std::uint32_t> events;
        alignas(inotify_event) std::array<char, 4096> buffer;
        // The watch does not block, so read() fails once the queue is empty, and that ends the
        // loop.
        for (ssize_t got; (got = ::read(watch, buffer.data(), buffer.size())) > 0;)
            for (const char* at = buffer.data(); at < buffer.data() + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events for other names, such as a temporary file's, are passed over.
                if (event->len > 0 && std::string_view(event->name) == "deviceId.txt")
                    events.push_back(event->mask);
                // Records vary in length: len counts the bytes of the name that follows the fixed
                // part, padding included.
                at += sizeof(inotify_event) + event->len;
            }
        ::close(watch);
        EXPECT_THAT(events, ElementsAre(IN_MOVED_TO)) << documents;
        EXPECT_EQ(mode(folder / documents / "deviceId.txt"), "600") << documents;
        EXPECT_THAT(folder.read(fs::path(documents) / "deviceId.txt"), MatchesRegex("[0-9a-f]{32}\n"))
            << documents;
    }

    // As earlier versions left it.
    const std::string kept(32, 'a');
    // A valid id that others can read, mode 644, is kept as it is while its file is narrowed to
    // 600.
    const auto readable = folder.write("readable/deviceId.txt", kept + "\n");
    fs::permissions(readable, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    EXPECT_EQ(make("readable")->device().deviceId, kept);
    EXPECT_EQ(mode(readable), "600");
}

TEST_F(DesktopSystem, HoldsItsDocumentsFolderForOneGameAtATime) {
    auto first = make();
    EXPECT_THAT([&] { make(); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running with the documents folder " +
                                                            (folder / "documents").string())));
    EXPECT_NO_THROW(make("other"));
    // The folder is held as long as the system lives, so destroying the first lets another in.
    first.reset();
    EXPECT_NO_THROW(make());
}

TEST_F(DesktopSystem, ReadsTheLanguageFromTheEnvironment) {
    const std::array names{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Values stand in the order of the names above. LANGUAGE decides the interface language alone
    // where a locale is set: "es:en" with de_AT.UTF-8 gives "es de_AT". LC_ALL outranks LANG even
    // as POSIX, which yields the default en_US.
    const std::vector<std::pair<std::array<const char*, 4>, std::string>> cases{
        {{"", "", "", ""}, "en en_US"},
        {{"", "", "", "C.UTF-8"}, "en en_US"},
        {{"", "POSIX", "", "de_DE"}, "en en_US"},
        {{"", "", "", "ja_JP.UTF-8"}, "ja ja_JP"},
        {{"", "", "fr_CA@euro", "de_DE"}, "fr fr_CA"},
        {{"es:en", "", "", "de_AT.UTF-8"}, "es de_AT"},
        {{"pt_BR:pt", "", "", ""}, "pt pt_BR"},
        {{"../x", "", "", ""}, "en en_US"},
    };
    for (const auto& [values, expected] : cases) {
        for (std::size_t i = 0; i < names.size(); ++i)
            environment.set(names[i], values[i]);
        const DeviceFacts device = make()->device();
        EXPECT_EQ(device.uiLanguage + " " + device.localeLanguage + "_" + device.country, expected);
    }
}

TEST_F(DesktopSystem, OpensWebAddressesAndNothingElse) {
    const auto system = make();
    for (const char* refused :
         {"", "--help", "/etc/passwd", "file:///etc/passwd", "javascript:x", " http://a"})
        EXPECT_FALSE(system->openUrl(refused)) << refused;

    // The scheme is matched whatever its case. The existing %20 is not escaped again, while the
    // space, the backticks, the two bytes of é and the newline are.
    ASSERT_TRUE(system->openUrl("HTTPS://example.org/a b?c=%20&d=`é`\n#e"));
    EXPECT_EQ(opened(), "HTTPS://example.org/a%20b?c=%20&d=%60%C3%A9%60%0A#e");
    // The id is escaped whole, so its & and = cannot add a parameter to the store's address.
    ASSERT_TRUE(system->openStorePage({.appId = "1&x=/"}));
    EXPECT_EQ(opened(), "https://example.org/app?id=1%26x%3D%2F");

    fs::remove(folder / "bin/xdg-open");
    EXPECT_FALSE(system->openUrl("https://example.org"));
}

TEST_F(DesktopSystem, ComposesMailOnlyWithAMailProgram) {
    const auto system = make();
    folder.write("XDG_DATA_HOME/applications/unwanted.desktop", "");
    // One program is the default but has no file, the other has a file but its association is
    // removed, so neither counts.
    folder.write("XDG_CONFIG_HOME/mimeapps.list",
                 "[Default Applications]\nx-scheme-handler/mailto=gone.desktop\n"
                 "[Removed Associations]\nx-scheme-handler/mailto=unwanted.desktop\n");
    EXPECT_FALSE(system->composeMail({}));

    installMailProgram();
    // The ? and = in the recipient are escaped, so no bcc field arises. A lone \n and a \r\n both
    // become one %0D%0A.
    ASSERT_TRUE(system->composeMail({"a?bcc=b@example.org", "Hi & bye", "\n<é>\r\n"}));
    EXPECT_EQ(opened(),
              "mailto:a%3Fbcc%3Db@example.org?subject=Hi%20%26%20bye&body=%0D%0A%3C%C3%A9%3E%0D%0A");
}

TEST_F(DesktopSystem, TurnsAnHtmlMailIntoPlainText) {
    installMailProgram();
    // A link's address follows its text unless the two are equal. Entities are decoded once, so
    // "&amp;lt;" ends as "&lt;" and not as "<".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<p>Try <b>it</b></p>a<BR/>b", "Try it\r\n\r\na\r\nb"},
        {"<a href=\"https://a.org/?b&amp;c\">here</a>", "here (https://a.org/?b&c)"},
        {"<a href='https://a.org'>https://a.org</a>", "https://a.org"},
        {"&amp;lt; <> 1 < 2", "&lt;  1 < 2"},
    };
    for (const auto& [html, text] : cases) {
        ASSERT_TRUE(make()->composeMail({.body = html, .isHtml = true}));
        EXPECT_EQ(opened(), "mailto:?subject=&body=" + percentEncode(text));
    }
}

} // namespace
