#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "shell/user_score_collections.hpp"

namespace vantorel {

// Where the high-score service is and the pair of constants its digest is framed with.
struct HighscoreSettings {
    std::string baseUrl;      // scheme and host, e.g. "https://scores.example.org"; empty sends nothing
    std::string digestPrefix; // leading constant, 4 upper-case letters
    std::string digestSuffix; // trailing constant, 7 upper-case letters
    bool debugLog = false;    // log whole answers (they carry other players' ids)

    // The program's settings: highscoreBaseUrl, highscoreDigestPrefix, highscoreDigestSuffix
    // and the debug-logging switch.
    static HighscoreSettings fromProgramSettings();
};

// The client of the web high-score service: posts the player's total score and stars, renames
// the player, and fetches the all-time table into a process-wide cache. Each request is a form
// POST run as a routine of the component that started it; the answer of a component that is
// gone is dropped. All state is static and lives for the process.
class ServerHighscore : public engine::Component {
public:
    enum class SCORE_TYPE { DAY = 0, WEEK = 1, MONTH = 2, ALL_TIME = 3 };
    static const char* scoreTypeName(SCORE_TYPE type);

    static bool isLogDebug;
    static const std::string GAME_ID;
    static std::string postScoreURL;
    static std::string changeNameURL;
    static std::string getScoreURLAllTime;
    // The last parsed all-time answer; absent until one has arrived.
    static std::optional<UserScoreCollections> topAllTime;
    static int lastPostScore;
    static bool isChangeName;

    // Sets the service address and digest constants; the program's settings are taken on first
    // use unless this was called before.
    static void configure(const HighscoreSettings& settings);
    // Forgets the cache, the once-per-process guards and the configuration.
    static void resetForTests();

    void postScore(int score, int level, const std::string& user_id, const std::string& user_name,
                   const std::string& nation);
    void changeName(const std::string& user_id, const std::string& newName);
    void getScoreAllTime(const std::string& user_id, int numberRow);
    // The service's day, week and month tables are not used by the game.
    void postScoreKingOfDay(int, int, const std::string&, const std::string&, const std::string&) {}
    void getScoreWeek(const std::string&, int) {}
    void getScoreMonth(const std::string&, int) {}
    void getScoreKingOfDay(const std::string&, int) {}

    // MD5 of the UTF-8 text as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
    // The local wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00:00, in decimal.
    static std::string timestamp();

    // Stores a get-scores answer: only an all-time one that parses replaces the cache.
    void saveData(SCORE_TYPE scoreType, std::string_view data);

protected:
    engine::Routine postScoreOnline(std::string score, std::string level, std::string user_id, std::string user_name,
                                    std::string game_id, std::string nation, bool isKingOfDay);
    engine::Routine changeNameOnline(std::string user_id, std::string newName, std::string game_id);
    engine::Routine getScoreOnline(std::string user_id, std::string game_id, SCORE_TYPE scoreType, int numberRow);
};

} // namespace vantorel
