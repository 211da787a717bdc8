/*
 * Runs a real service inside the test process and speaks to it over loopback HTTP. start() gives
 * it the fixture's folder, clock and log, through callbacks that use this object's members, and
 * send() carries every request of the other helpers. mails() and tokenIn() read what the service
 * left in its outbox, so a test can follow a password reset to its end.
 */
#include "service_fixture.hpp"

#include <httplib.h>

#include <algorithm>
#include <regex>

namespace service_test {

void ServiceTest::start(service::ServiceOptions options) {
    // Data, clock and log replace whatever the caller set, so a later start finds the same folder;
    // the other options pass through.
    options.data = folder / "data";
    // Turns add up and outlast a restart. The count is atomic because the service may ask for the
    // time on its own threads.
    options.clock = [this] { return startTime() + std::chrono::seconds(turned_.load()); };
    options.log = [this](const std::string& line) {
        const std::lock_guard lock(mutex_);
        log_.push_back(line);
    };
    // service_ is the last member and so is destroyed first, while the log, lock and folder it
    // uses still exist. Keep it last.
    service_.emplace(std::move(options));
}

Answer ServiceTest::send(const std::string& method, const std::string& path, const std::string& body) {
    // A client for each request shares nothing, so tests may send from several threads at once.
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(std::chrono::seconds(30));
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    if (!body.empty())
        request.set_header("Content-Type", "application/json");
    const auto result = client.send(request);
    // Without a reply the status stays 0, which no HTTP answer has.
    if (!result)
        return {};
    // The false keeps parse from throwing: text that is not JSON, such as an empty body, becomes a
    // discarded value.
    return {result->status, result->body, nlohmann::json::parse(result->body, nullptr, false),
            result->get_header_value("Retry-After")};
}

nlohmann::json ServiceTest::signUp(const std::string& email, const std::string& password,
                                   const std::vector<nlohmann::json>& kids) {
    const auto answer = post("/parents.json", {{"name", "Parent of " + email},
                                               {"email", email},
                                               {"password", password},
                                               {"referral_channel", "friend"},
                                               {"locale", "en"},
                                               {"app", "quillo"},
                                               {"kids", kids}});
    EXPECT_EQ(answer.status, 201) << answer.text;
    return answer.body;
}

Answer ServiceTest::signIn(const std::string& email, const std::string& password) {
    return post("/parents/find_kid.json",
                {{"email", email}, {"password", password}, {"kid", nlohmann::json::object()}});
}

std::string ServiceTest::as(const std::string& email, const std::string& password) {
    return "?email=" + httplib::detail::encode_query_param(email) +
           "&password=" + httplib::detail::encode_query_param(password);
}

std::vector<std::string> ServiceTest::logged() const {
    const std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> ServiceTest::mails() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data/outbox"))
        if (entry.path().extension() == ".eml")
            files.push_back(entry.path());
    // A folder is listed in no fixed order, so age is taken from the file names, which must sort
    // by time.
    std::sort(files.begin(), files.end());
    std::vector<std::string> mails;
    mails.reserve(files.size());
    for (const auto& file : files)
        mails.push_back(folder.read(file));
    return mails;
}

std::string ServiceTest::tokenIn(const std::string& mail) {
    std::smatch match;
    // The token stands alone on a line, four spaces in, such as "    ABCDEFGHJK". Without one the
    // check fails and the result is empty.
    EXPECT_TRUE(std::regex_search(mail, match, std::regex("\n    ([A-Z2-9]{10})\n"))) << mail;
    return match.size() > 1 ? match[1].str() : "";
}

std::chrono::system_clock::time_point ServiceTest::startTime() {
    using namespace std::chrono;
    return sys_days(year(2030) / June / 15) + hours(12);
}

nlohmann::json kid(const std::string& nickname, const std::string& gender, int year, int month) {
    return {{"nickname", nickname}, {"gender", gender}, {"birth_year", year}, {"birth_month", month}};
}

std::vector<std::string> keysOf(const nlohmann::json& object) {
    std::vector<std::string> keys;
    // items() would walk an array too and give its indexes as keys.
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            keys.push_back(key);
    return keys;
}

} // namespace service_test
