#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

// The high-score service's answer records. Every scalar but `success` is text, numbers
// included; a JSON number in a text member reads as its decimal text. A member the document
// leaves out (or sends as null) reads as empty text, an empty list or an absent record; members
// the records do not name are ignored.

// One row of a top list.
struct UserScore {
    std::string username;
    std::string score;
    std::string level; // total stars
    std::string nation;

    // "name(Score:1,Level:2,Nation:3)"
    std::string toString() const;
};

// One ranked entry.
struct HighScoreUserInfo {
    std::string user_id;
    std::string username;
    std::string score;
    std::string level;
    std::string nation;
    std::string rank;

    // "name(ID:id,Score:1,Level:2,Nation:3,Rank:4)"
    std::string toString() const;
};

// The player's own place with its neighbours.
struct CurrentUserScore {
    std::optional<HighScoreUserInfo> user;
    std::vector<HighScoreUserInfo> prev_user; // ranked just above, in list order
    std::vector<HighScoreUserInfo> next_user; // ranked just below, in list order

    // The service may send a boolean in place of this record: false means no record, true a
    // record with nothing in it. Anything else that is not a record means no record.
    static std::optional<CurrentUserScore> fromBool(bool value);
};

// The root of a get-scores answer.
struct UserScoreCollections {
    bool success = false;
    std::string info;
    std::vector<UserScore> top_list;
    std::vector<UserScore> top_list_day;
    std::vector<UserScore> top_list_week;
    std::vector<UserScore> top_list_month;
    std::optional<CurrentUserScore> user_score;

    // Writes `info`, a blank and "True" or "False" to the log.
    void PrintObj() const;

    // Reads an answer document. A document that is not JSON, or whose members have the wrong
    // kind, gives nullopt and, in `error`, why (never any of the document's text).
    static std::optional<UserScoreCollections> parse(std::string_view json, std::string* error = nullptr);
};

} // namespace vantorel
