/*
 * Sends scores and name changes to a web service and keeps its all-time table in a static cache.
 * The public calls apply their guards and start a routine, which takes the configuration if none
 * is set, gives up when its address is empty, posts a form and waits for the answer. The two
 * sending routines add an MD5 digest of some fields framed by the configured constants; the
 * fetching one passes a successful answer on to be parsed. Addresses, guards and cache are static,
 * so all instances share them.
 */
#include "shell/server_highscore.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <cstdio>

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/game_settings.hpp"
#include "engine/platform/wall_clock.hpp"

namespace vantorel {

namespace {

struct CryptoEntryPoints {
    VANTOREL_ENTRY_POINT(EVP_Digest)
    VANTOREL_ENTRY_POINT(EVP_md5)
};

// Opened for the first signed post, so a run that sends nothing never maps it.
constinit engine::SharedLibrary<CryptoEntryPoints> crypto("libcrypto.so.3", [](auto& t, const auto& find) {
    // Both functions must resolve for the load to succeed, since Md5Sum calls them together.
    return find(t.EVP_Digest, "EVP_Digest") && find(t.EVP_md5, "EVP_md5");
});

struct Configuration {
    // Tells a configuration with empty values from none at all, so an explicitly set empty address
    // is not replaced from the program's settings.
    bool configured = false;
    std::string digestPrefix;
    std::string digestSuffix;
};

Configuration& configuration() {
    static Configuration c;
    return c;
}

void ensureConfigured() {
    if (!configuration().configured) ServerHighscore::configure(HighscoreSettings::fromProgramSettings());
}

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochOffsetSeconds = 62135596800LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

std::optional<long long> decimal(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits: "120" gives 120, while "12a", " 5", "+5", "" and
    // an out-of-range figure give nullopt.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool notConfigured(const std::string& url, const char* what) {
    // False lets the caller go on; true means it must end before sending.
    if (!url.empty()) return false;
    engine::Log::info(std::string("High-score service address not set; ") + what + " not sent");
    return true;
}

// Failures are logged whatever the debug switch: they carry nothing of other players, and a
// failure is only ever reported by this line.
void report(const engine::HttpResponse& response) {
    if (!response.ok())
        engine::Log::warning("WWW Error: " + response.error);
    else if (ServerHighscore::isLogDebug)
        engine::Log::info("WWW OK: " + engine::Log::echoed(response.body));
}

} // namespace

HighscoreSettings HighscoreSettings::fromProgramSettings() {
    const engine::GameSettings settings = engine::GameSettings::load();
    return {settings.highscoreBaseUrl, settings.highscoreDigestPrefix, settings.highscoreDigestSuffix,
            settings.debugLogging};
}

bool ServerHighscore::isLogDebug = false;
const std::string ServerHighscore::GAME_ID = "3";
std::string ServerHighscore::postScoreURL;
std::string ServerHighscore::changeNameURL;
std::string ServerHighscore::getScoreURLAllTime;
std::optional<UserScoreCollections> ServerHighscore::topAllTime;
// Starts at -1 so that a first score of 0 still counts as new.
int ServerHighscore::lastPostScore = -1;
bool ServerHighscore::isChangeName = false;

const char* ServerHighscore::scoreTypeName(SCORE_TYPE type) {
    switch (type) {
    case SCORE_TYPE::DAY: return "DAY";
    case SCORE_TYPE::WEEK: return "WEEK";
    case SCORE_TYPE::MONTH: return "MONTH";
    case SCORE_TYPE::ALL_TIME: return "ALL_TIME";
    }
    return "ALL_TIME";
}

void ServerHighscore::configure(const HighscoreSettings& settings) {
    std::string base = settings.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // A base ending in "//" has lost both slashes here, so each joined address has a single one
    // before the path. An empty base leaves all three addresses empty, which makes the routines
    // stop before posting.
    postScoreURL = base.empty() ? std::string() : base + "/zelvo3/high.php";
    changeNameURL = base.empty() ? std::string() : base + "/zelvo3/changeName.php";
    getScoreURLAllTime = base.empty() ? std::string() : base + "/zelvo3/highScores.php";
    isLogDebug = settings.debugLog;
    configuration() = Configuration{true, settings.digestPrefix, settings.digestSuffix};
}

void ServerHighscore::resetForTests() {
    configuration() = Configuration{};
    postScoreURL.clear();
    changeNameURL.clear();
    getScoreURLAllTime.clear();
    isLogDebug = false;
    topAllTime.reset();
    lastPostScore = -1;
    isChangeName = false;
}

void ServerHighscore::postScore(int score, int level, const std::string& user_id, const std::string& user_name,
                                const std::string& nation) {
    // Only a repeat of the last score is held back: 100, 100, 120, 100 starts three posts. The
    // level is not compared.
    if (score == lastPostScore) return;
    startCoroutine(postScoreOnline(std::to_string(score), std::to_string(level), user_id, user_name, GAME_ID, nation,
                                   false));
    lastPostScore = score;
}

void ServerHighscore::changeName(const std::string& user_id, const std::string& newName) {
    if (isChangeName) return;
    startCoroutine(changeNameOnline(user_id, newName, GAME_ID));
    // Set once the routine is started, without waiting for the answer, so calls made while it runs
    // start nothing.
    isChangeName = true;
}

void ServerHighscore::getScoreAllTime(const std::string& user_id, int numberRow) {
    // With no own entry or no readable own score there is nothing to compare: fetch.
    if (topAllTime && topAllTime->user_score && topAllTime->user_score->user && ProfileManager::userProfile) {
        const auto cached = decimal(topAllTime->user_score->user->score);
        // A cached own score of 1500 serves a profile score of 1500 or less; at 1501 the table is
        // fetched again.
        if (cached && *cached >= ProfileManager::userProfile->Score()) return;
    }
    startCoroutine(getScoreOnline(user_id, GAME_ID, SCORE_TYPE::ALL_TIME, numberRow));
}

std::string ServerHighscore::Md5Sum(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const CryptoEntryPoints* evp = crypto.get();
    // The null test comes first because the rest calls through evp. On failure the length goes
    // back to 0, so no digest bytes are read.
    if (!evp || evp->EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, evp->EVP_md5(), nullptr) != 1)
        length = 0;
    std::string hex;
    // Two hex digits and the terminator; %02x keeps the leading zero, so byte 10 gives "0a".
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        hex += pair;
    }
    // An MD5 digest already fills 32 digits from its 16 bytes; with length 0 the result is 32
    // zeros.
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

std::string ServerHighscore::timestamp() {
    // Dividing by 100 turns nanoseconds into ticks and drops the rest: 250 ns count as 2. A count
    // of 0 gives 621355968000000000.
    const std::int64_t ticks = engine::WallClock::preciseLocalTime().count() / 100;
    return std::to_string(kEpochOffsetSeconds * kTicksPerSecond + ticks);
}

void ServerHighscore::saveData(SCORE_TYPE scoreType, std::string_view data) {
    if (scoreType != SCORE_TYPE::ALL_TIME) return;
    std::string why;
    auto parsed = UserScoreCollections::parse(data, &why);
    if (!parsed) {
        engine::Log::warning("High-score answer unreadable (" + why + "); the table is kept");
        return;
    }
    // Reached only with a complete parse, so a bad answer leaves the earlier table for
    // getScoreAllTime to compare with.
    topAllTime = std::move(parsed);
}

// Parameters are taken by value because the routine can outlive the call that starts it;
// references could dangle after the co_await.
engine::Routine ServerHighscore::postScoreOnline(std::string score, std::string level, std::string user_id,
                                                 std::string user_name, std::string game_id, std::string nation,
                                                 bool isKingOfDay) {
    ensureConfigured();
    if (notConfigured(postScoreURL, "score")) co_return;
    if (isLogDebug) engine::Log::info("postScoreOnline " + user_name);
    const Configuration& c = configuration();
    // Computed before the form is built, because the moves below leave score, level and user_id
    // unspecified. Score 50, level 3 and user "u1" are joined as prefix, "503u1", suffix, with no
    // separators; the order is part of the digest.
    std::string hash = Md5Sum(c.digestPrefix + score + level + user_id + c.digestSuffix);
    engine::HttpForm form = {{"TIMESTAMP", timestamp()},
                             {"HASH", std::move(hash)},
                             {"score", std::move(score)},
                             {"level", std::move(level)},
                             {"user_id", std::move(user_id)},
                             {"user_name", std::move(user_name)},
                             {"game_id", std::move(game_id)},
                             {"nation", std::move(nation)},
                             {"is_king_of_day", isKingOfDay ? "1" : "0"}};
    engine::HttpRequest request = engine::HttpClient::instance().post(postScoreURL, std::move(form));
    co_await request;
    report(request.response());
}

engine::Routine ServerHighscore::changeNameOnline(std::string user_id, std::string newName, std::string game_id) {
    ensureConfigured();
    if (notConfigured(changeNameURL, "name change")) co_return;
    const Configuration& c = configuration();
    std::string hash = Md5Sum(c.digestPrefix + user_id + c.digestSuffix);
    engine::HttpForm form = {{"TIMESTAMP", timestamp()},
                             {"HASH", std::move(hash)},
                             {"user_id", std::move(user_id)},
                             {"user_name", std::move(newName)},
                             {"game_id", std::move(game_id)}};
    engine::HttpRequest request = engine::HttpClient::instance().post(changeNameURL, std::move(form));
    co_await request;
    report(request.response());
}

engine::Routine ServerHighscore::getScoreOnline(std::string user_id, std::string game_id, SCORE_TYPE scoreType,
                                                int numberRow) {
    ensureConfigured();
    if (notConfigured(getScoreURLAllTime, "score table request")) co_return;
    engine::Log::info("getScoreOnline " + user_id + " " + game_id + " " + scoreTypeName(scoreType) + " " +
                      std::to_string(numberRow));
    // The request carries no HASH, so fetching the table does not open libcrypto.
    engine::HttpForm form = {{"TIMESTAMP", timestamp()},
                             {"report_type", scoreTypeName(scoreType)},
                             {"user_id", std::move(user_id)},
                             {"game_id", std::move(game_id)},
                             {"number_highscore", std::to_string(numberRow)}};
    engine::HttpRequest request = engine::HttpClient::instance().post(getScoreURLAllTime, std::move(form));
    co_await request;
    report(request.response());
    if (request.response().ok()) saveData(scoreType, request.response().body);
}

} // namespace vantorel
