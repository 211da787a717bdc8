#pragma once

#include "lib/analytics/analytics_settings.hpp"
#include "lib/ui/fonts.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace quillo {

/// What names each activity, and the hub, in save data and analytics.
struct ActivityKeys {
    std::string metagame;
    std::string castle;
    std::string fishy;
    std::string pitchy;

    /// Those of the three games that are set.
    std::vector<std::string> games() const;
};

struct DebugParent {
    int id = 0;
    int kidId = 0;
};

/// A host of this value is served by the family service that the app carries.
inline constexpr std::string_view builtinHost = "builtin";

/// The shipped configuration. A settings file replaces any of these, each as a whole, by its name.
struct Settings : FontSettings, AnalyticsSettings {
    ActivityKeys activityKeys{"metagame_quillo", "castle", "fishy", "pitchy"};

    // A deployment brings its own hosts, keys and links.
    std::string remoteHost{builtinHost};
    std::string cryptorKey = "7q2u9i4l1o";
    std::string iOSAppId = "100000001";
    std::string quilloiOSAppId = "100000001";
    std::string fennickiOSAppId = "100000002";
    std::string hollowmereiOSAppId = "100000003";
    std::string storeUrl = "https://store.example.org/app/"; ///< With a store id after it, that app's page.
    std::string fennickUrl = "https://store.example.org/app/fennick";
    std::string hollowmereUrl = "https://store.example.org/app/hollowmere";
    std::string twitterUrl = "https://news.example.org/tandimoo";
    std::string facebookUrl = "https://friends.example.org/tandimoo";
    std::string pinterestUrl = "https://pictures.example.org/tandimoo";

    // For development.
    double uiScale = 0.55;
    DebugParent debugParent{3, 3};
    std::optional<std::vector<std::string>> logChannels;
    std::optional<std::string> debugLanguage;
    std::optional<std::string> metagameInitialSnapPointOverride;
    bool runTests = false;
    bool localeScreenShots = false;
    bool skipSignOut = false; ///< The tour keeps the family between its passes; read as "SKIP_SIGN_OUT".
    bool skipToMetagame = false;
    bool skipToActivityMenu = false;
    bool skipIntroVideo = false;
    bool disableSounds = false;
    bool disableMusic = false;
    bool runProfiler = false;
    bool outputMemoryUsage = false;
    bool outputActiveSpines = false;
    bool outputLevelSettings = false;
    bool debugInteractions = false;
    bool debugHud = false;
    bool disableMetagameAutoScrolling = false;
    bool castleAutoBuild = false;

    /// Whether a settings file was read over the shipped values.
    bool hasDevelopmentSettings = false;
};

/// The shipped settings with those of a JSON object over them; null unsets a value. Throws, naming the file,
/// when it cannot be read or a value has the wrong type.
Settings loadSettings(const std::filesystem::path& file);

} // namespace quillo
