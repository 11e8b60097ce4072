/*
 * Turns a high-score answer from JSON into plain records. Parsing first checks that the text is a
 * JSON object, then reads each section through small helpers that treat a missing or null member
 * as empty and throw a private exception on a wrong kind. That exception is caught at the top, so
 * the caller gets either a whole result or none, with the reason if asked for.
 */
#include "shell/user_score_collections.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace vantorel {

namespace {

using Json = nlohmann::json;

// A member of the wrong kind; the message names the member, never its value.
struct BadMember : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pointer refers into the parsed document and is valid only while that document lives. Null
// counts as absent, so callers handle one case.
const Json* member(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string text(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    // The service sends some of its figures as numbers ("rank": 2): their decimal text.
    if (value->is_number()) return value->dump();
    // Booleans, lists and records end here; the number 2 has already come back as "2".
    throw BadMember(std::string("member \"") + name + "\" is not text");
}

template <class Record, class Read>
std::vector<Record> list(const Json& object, const char* name, Read read) {
    std::vector<Record> out;
    const Json* value = member(object, name);
    if (!value) return out;
    if (!value->is_array()) throw BadMember(std::string("member \"") + name + "\" is not a list");
    for (const Json& element : *value) {
        // One entry of the wrong kind rejects the whole document; entries are not skipped, and
        // their order is kept.
        if (!element.is_object()) throw BadMember(std::string("an entry of \"") + name + "\" is not a record");
        out.push_back(read(element));
    }
    return out;
}

UserScore readUserScore(const Json& o) {
    return UserScore{text(o, "username"), text(o, "score"), text(o, "level"), text(o, "nation")};
}

HighScoreUserInfo readUserInfo(const Json& o) {
    return HighScoreUserInfo{text(o, "user_id"), text(o, "username"), text(o, "score"),
                             text(o, "level"),   text(o, "nation"),   text(o, "rank")};
}

std::optional<CurrentUserScore> readCurrentUserScore(const Json& root) {
    const Json* value = member(root, "user_score");
    if (!value) return std::nullopt;
    // Checked before the test for a record, which would turn true into no record at all.
    if (value->is_boolean()) return CurrentUserScore::fromBool(value->get<bool>());
    // A player without an entry may come as an empty list or any other non-record.
    if (!value->is_object()) return std::nullopt;
    CurrentUserScore current;
    // A record without "user" still counts, with an empty user beside its neighbour lists.
    if (const Json* user = member(*value, "user")) {
        if (!user->is_object()) throw BadMember("member \"user\" is not a record");
        current.user = readUserInfo(*user);
    }
    current.prev_user = list<HighScoreUserInfo>(*value, "prev_user", readUserInfo);
    current.next_user = list<HighScoreUserInfo>(*value, "next_user", readUserInfo);
    return current;
}

} // namespace

std::string UserScore::toString() const {
    return username + "(Score:" + score + ",Level:" + level + ",Nation:" + nation + ")";
}

std::string HighScoreUserInfo::toString() const {
    return username + "(ID:" + user_id + ",Score:" + score + ",Level:" + level + ",Nation:" + nation + ",Rank:" + rank +
           ")";
}

std::optional<CurrentUserScore> CurrentUserScore::fromBool(bool value) {
    if (!value) return std::nullopt;
    return CurrentUserScore{};
}

void UserScoreCollections::PrintObj() const { engine::Log::info(info + " " + (success ? "True" : "False")); }

std::optional<UserScoreCollections> UserScoreCollections::parse(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<UserScoreCollections> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions off, malformed text gives a discarded value instead of a throw; this line
    // stands outside the try block.
    Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return fail("not a JSON document");
    if (!root.is_object()) return fail("the document is not a record");
    // Records are filled in a local, so a BadMember from a later section drops those already read:
    // a wrong "top_list_day" also loses "top_list".
    try {
        UserScoreCollections out;
        if (const Json* success = member(root, "success")) {
            if (!success->is_boolean()) throw BadMember("member \"success\" is not true or false");
            out.success = success->get<bool>();
        }
        out.info = text(root, "info");
        out.top_list = list<UserScore>(root, "top_list", readUserScore);
        out.top_list_day = list<UserScore>(root, "top_list_day", readUserScore);
        out.top_list_week = list<UserScore>(root, "top_list_week", readUserScore);
        out.top_list_month = list<UserScore>(root, "top_list_month", readUserScore);
        out.user_score = readCurrentUserScore(root);
        return out;
    } catch (const BadMember& e) {
        return fail(e.what());
    }
}

} // namespace vantorel
