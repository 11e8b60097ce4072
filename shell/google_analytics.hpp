#pragma once

#include <string>

namespace vantorel {

// Where screen-view pings go and which property they count for.
struct AnalyticsSettings {
    std::string endpointBaseUrl; // scheme and host of the collect endpoint; empty sends nothing
    std::string propertyID;      // the tracking property, sent as `tid`
    std::string clientID;        // the device id
    int screenWidth = 0;
    int screenHeight = 0;

    // The program's settings (analyticsBaseUrl, analyticsTrackingId), the device id and the
    // screen as it is now.
    static AnalyticsSettings fromProgram();
};

// The screen-view ping: one fire-and-forget HTTP GET in the measurement protocol (version 1,
// hit type appview) per screen opened. The answer is never read.
class GoogleAnalytics {
public:
    static std::string propertyID;
    static std::string bundleID;
    static std::string appName;
    static std::string appVersion;
    static std::string screenRes;
    static std::string clientID;

    static void LogScreen(const std::string& title);
    // The ping's full address for a title; empty when no endpoint is set.
    static std::string screenViewUrl(const std::string& title);

    // Sets the fields once, as at the first use; a later call replaces them.
    static void configure(const AnalyticsSettings& settings);
    static void resetForTests();

private:
    static void ensureConfigured();
};

} // namespace vantorel
