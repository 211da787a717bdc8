/*
 * Lays a JSON settings file over the shipped configuration. loadSettings starts from the defaults,
 * readAll looks up each known key, and read hands the value to the assign overload for its type.
 * Keys that are not listed are ignored, and failures come out as one error that names the file.
 */
#include "application/settings.hpp"

#include "lib/utils/file_utils.hpp"

#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using nlohmann::json;

template <class T>
void assign(T& setting, const json& value) {
    setting = value.get<T>();
}

// Chosen over the general template for optional settings; null never gets here, as read deals with
// it.
template <class T>
void assign(std::optional<T>& setting, const json& value) {
    setting = value.get<T>();
}

// Members left out become empty instead of keeping their shipped keys: {"castle": "x"} clears the
// other three.
void assign(ActivityKeys& keys, const json& value) {
    keys = {value.value("metagame", ""), value.value("castle", ""), value.value("fishy", ""),
            value.value("pitchy", "")};
}

void assign(AdjustSettings& adjust, const json& value) {
    adjust = {value.value("appToken", ""), value.value("eventTokens", decltype(adjust.eventTokens){})};
}

void assign(LeanplumSettings& leanplum, const json& value) {
    leanplum = {value.value("appId", ""), value.value("developmentKey", ""),
                value.value("productionKey", "")};
}

void assign(DebugParent& parent, const json& value) {
    // {"id": 7, "kid": {"id": 9}} gives 7 and 9. Without "kid" an empty object stands in, and the
    // child's id is 0.
    parent = {value.value("id", 0), value.value("kid", json::object()).value("id", 0)};
}

// An absent key keeps the shipped value. A new overload of assign must stand above this template,
// or it will not be found from here.
template <class T>
void read(const json& given, const std::string& key, T& setting) {
    const auto value = given.find(key);
    if (value == given.end())
        return;
    try {
        // Null leaves the type's empty value, not the shipped one: uiScale becomes 0, not 0.55.
        setting = T{};
        if (!value->is_null())
            assign(setting, *value);
    } catch (const json::type_error&) {
        // The JSON library's errors are not runtime_errors, so without this change of type
        // loadSettings would not catch them and add the file's name.
        throw std::runtime_error('"' + key + "\" has the wrong type");
    }
}

void readAll(const json& given, Settings& settings) {
// The member's name is also its key in the file, so renaming a member changes the file format.
#define READ(name) read(given, #name, settings.name)
    // clang-format off
    READ(appKey); READ(appVersion); READ(releaseBuild); READ(activityKeys);
    READ(fontBoldDefault); READ(fontBookDefault); READ(fontRegularDefault);
    READ(fontBoldJa); READ(fontBookJa); READ(fontRegularJa);
    READ(remoteHost); READ(analyticsHost); READ(cryptorKey); READ(facebookAppId); READ(flurryKey);
    READ(iOSAppId); READ(quilloiOSAppId); READ(fennickiOSAppId); READ(hollowmereiOSAppId);
    READ(fennickUrl); READ(hollowmereUrl); READ(twitterUrl); READ(facebookUrl); READ(pinterestUrl);
    READ(storeUrl); READ(uiScale); READ(debugParent);
    READ(logChannels); READ(debugLanguage); READ(metagameInitialSnapPointOverride);
    READ(runTests); READ(localeScreenShots); READ(skipToMetagame); READ(skipToActivityMenu); READ(skipIntroVideo);
    READ(disableSounds); READ(disableMusic); READ(runProfiler); READ(attemptCrashUpload);
    READ(outputMemoryUsage); READ(outputActiveSpines); READ(outputLevelSettings);
    READ(disableAnalytics); READ(disableFlurry); READ(disableAdjust); READ(disableLeanplum); READ(disableFacebook);
    READ(adjustAnalyticsSandbox); READ(leanplumDevelopment); READ(adjustSettings); READ(leanplumSettings);
    READ(debugInteractions); READ(debugHud); READ(disableMetagameAutoScrolling); READ(castleAutoBuild);
    // clang-format on
#undef READ
    // Read by hand because its key differs from the member's name.
    read(given, "SKIP_SIGN_OUT", settings.skipSignOut);
}

} // namespace

std::vector<std::string> ActivityKeys::games() const {
    std::vector<std::string> keys{castle, fishy, pitchy};
    // Unset games drop out, so a position does not identify a game: without fishy, pitchy comes
    // second.
    std::erase(keys, "");
    return keys;
}

Settings loadSettings(const std::filesystem::path& file) {
    try {
        const auto text = readFile(file);
        // The messages thrown in this block complete the sentence that the handler below begins.
        if (!text)
            throw std::runtime_error("it cannot be read");
        const auto given = decodeJson(*text);
        if (!given || !given->is_object())
            throw std::runtime_error("it does not hold a JSON object");

        Settings settings;
        readAll(*given, settings);
        // Not among the keys read above, so a file cannot set it itself.
        settings.hasDevelopmentSettings = true;
        return settings;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("Cannot use the settings file " + file.string() + ": " + error.what());
    }
}

} // namespace quillo
