/*
 * Builds a screen-view address from static fields and sends it as a detached GET. LogScreen asks
 * screenViewUrl for the address, which first fills the fields from the program's settings if
 * configure has not run yet. An empty endpoint gives an empty address, and LogScreen then logs a
 * line instead of sending.
 */
#include "shell/google_analytics.hpp"

#include "engine/core/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/url_escape.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/platform/game_settings.hpp"

namespace vantorel {

namespace {

// configured is kept apart from endpoint, so a deliberately empty endpoint still counts as set and
// the settings are not loaded again on the next ping.
struct State {
    bool configured = false;
    std::string endpoint;
};

State& state() {
    static State s;
    return s;
}

} // namespace

std::string GoogleAnalytics::propertyID;
std::string GoogleAnalytics::bundleID = "com.pelmora.vantorel";
std::string GoogleAnalytics::appName = "Vantorel 3D";
std::string GoogleAnalytics::appVersion = "1.0";
std::string GoogleAnalytics::screenRes;
std::string GoogleAnalytics::clientID;

AnalyticsSettings AnalyticsSettings::fromProgram() {
    const engine::GameSettings settings = engine::GameSettings::load();
    return {settings.analyticsBaseUrl, settings.analyticsTrackingId, engine::DeviceId::get(),
            engine::Device::screenWidth(), engine::Device::screenHeight()};
}

void GoogleAnalytics::configure(const AnalyticsSettings& settings) {
    // screenViewUrl adds "/collect" with its own slash, so trailing ones go: a base ending in "//"
    // loses both.
    std::string endpoint = settings.endpointBaseUrl;
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    state() = State{true, std::move(endpoint)};
    propertyID = settings.propertyID;
    clientID = settings.clientID;
    screenRes = std::to_string(settings.screenWidth) + "x" + std::to_string(settings.screenHeight);
}

// Leaves bundleID, appName and appVersion alone, as configure does not set them. The next ping
// reads the program's settings again.
void GoogleAnalytics::resetForTests() {
    state() = State{};
    propertyID.clear();
    screenRes.clear();
    clientID.clear();
}

void GoogleAnalytics::ensureConfigured() {
    if (!state().configured) configure(AnalyticsSettings::fromProgram());
}

std::string GoogleAnalytics::screenViewUrl(const std::string& title) {
    ensureConfigured();
    if (state().endpoint.empty()) return {};
    // The title, app name and client id are escaped. propertyID, bundleID and appVersion are
    // joined as they stand, so they must hold only characters that are valid in a query.
    std::string url = state().endpoint + "/collect";
    url += "?v=1";
    url += "&ul=en-us";
    url += "&t=appview";
    url += "&sr=" + screenRes;
    url += "&an=" + engine::urlEscape(appName);
    url += "&a=448166238";
    url += "&tid=" + propertyID;
    url += "&aid=" + bundleID;
    url += "&cid=" + engine::urlEscape(clientID);
    url += "&_u=.sB";
    url += "&av=" + appVersion;
    url += "&_v=ma1b3";
    url += "&cd=" + engine::urlEscape(title);
    url += "&qt=2500";
    url += "&z=185";
    return url;
}

void GoogleAnalytics::LogScreen(const std::string& title) {
    const std::string url = screenViewUrl(title);
    if (url.empty()) {
        engine::Log::info("Analytics endpoint not set; screen view not sent");
        return;
    }
    engine::HttpClient::instance().get(url).detach();
}

} // namespace vantorel
