#pragma once

#include <map>
#include <string>

namespace quillo {

/// The attribution service's tokens, as it issued them to this app.
struct AdjustSettings {
    std::string appToken = "q4u1l2l0o9ex";
    std::map<std::string, std::string, std::less<>> eventTokens{
        {"activity_complete", "a1c0m1"},    {"activity_interaction", "a1i0n2"},
        {"activity_leave", "a1l0v3"},       {"activity_level_complete", "a1l1c4"},
        {"activity_level_start", "a1l1s5"}, {"activity_start", "a1s0t6"},
        {"app_background", "p1b0g7"},       {"app_close", "p1c0l8"},
        {"app_foreground", "p1f0g9"},       {"app_install", "p1i0n1"},
        {"app_launch", "p1l0h2"},           {"kid_create", "k1c0r3"},
        {"parent_create", "r1c0r4"},        {"screen_interaction", "s1i0n5"},
        {"screen_leave", "s1l0v6"},         {"screen_view", "s1v0w7"}};
};

/// The engagement service's application and its two access keys.
struct LeanplumSettings {
    std::string appId = "app_EXAMPLE0000000000000000000000000000000000000";
    std::string developmentKey = "dev_EXAMPLE0000000000000000000000000000000000000";
    std::string productionKey = "prod_EXAMPLE0000000000000000000000000000000000000";
};

/// What analytics reads of the app's configuration. A deployment brings its own hosts, keys and tokens.
struct AnalyticsSettings {
    std::string appKey = "quillo";
    std::string appVersion = "2.2.0";
    bool releaseBuild = true;
    std::string analyticsHost = "builtin";
    std::string facebookAppId = "100000000000001";
    std::string flurryKey = "EXAMPLE0000000000000";
    AdjustSettings adjustSettings;
    LeanplumSettings leanplumSettings;

    bool attemptCrashUpload = false;
    bool disableAnalytics = false;
    bool disableFlurry = false;
    bool disableAdjust = false;
    bool disableLeanplum = false;
    bool disableFacebook = false;
    bool adjustAnalyticsSandbox = false;
    bool leanplumDevelopment = false;
};

} // namespace quillo
