/*
 * Feeds JSON leaderboard answers to UserScoreCollections::parse and checks what comes out, then
 * checks what PrintObj logs. parse gives back something that tests false when a document is
 * refused, so the tests assert the result before they dereference it. The accepted cases show
 * where the parser is lenient: absent and null members keep their defaults, and numbers pass as
 * text. The refused cases show where it is strict: a single misplaced type rejects the whole
 * document and leaves a reason in the optional second argument.
 */
#include "shell/user_score_collections.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace vantorel {
namespace {

TEST(UserScoreCollectionsTest, ReadsAFullAnswerAndIgnoresUnknownMembers) {
    // The document carries an unknown member at the top level ("extra") and leaves out
    // top_list_week, which must then read as an empty list.
    const auto parsed = UserScoreCollections::parse(R"({
        "success": true, "info": "ok", "extra": {"x": 1},
        "top_list": [{"username": "Ana", "score": "900", "level": "40", "nation": "18", "avatar": "7"},
                     {"username": "Bo", "score": "800", "level": "30", "nation": "80"}],
        "top_list_day": [{"username": "Cy", "score": "5", "level": "1", "nation": "2"}],
        "user_score": {
            "user": {"user_id": "dev-1", "username": "Me", "score": "700", "level": "20", "nation": "4", "rank": "3"},
            "prev_user": [{"user_id": "a", "username": "Bo", "score": "800", "level": "30", "nation": "80", "rank": "2"}],
            "next_user": []
        }})");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->success);
    EXPECT_EQ(parsed->info, "ok");
    ASSERT_EQ(parsed->top_list.size(), 2u);
    // A list entry prints no ID or rank, while the player's own entry below prints both.
    EXPECT_EQ(parsed->top_list[1].toString(), "Bo(Score:800,Level:30,Nation:80)");
    ASSERT_EQ(parsed->top_list_day.size(), 1u);
    EXPECT_TRUE(parsed->top_list_week.empty());
    // The && stops at an absent user_score, so user is read only when the record around it exists.
    // As an ASSERT it also ends the test before the dereferences that follow.
    ASSERT_TRUE(parsed->user_score && parsed->user_score->user);
    EXPECT_EQ(parsed->user_score->user->toString(), "Me(ID:dev-1,Score:700,Level:20,Nation:4,Rank:3)");
    ASSERT_EQ(parsed->user_score->prev_user.size(), 1u);
    EXPECT_EQ(parsed->user_score->prev_user[0].rank, "2");
    EXPECT_TRUE(parsed->user_score->next_user.empty());
}

TEST(UserScoreCollectionsTest, MissingAndNullMembersStayAbsent) {
    // A null list or text counts as a missing one, so info stays "" and top_list stays empty
    // instead of the document being refused.
    const auto parsed = UserScoreCollections::parse(
        R"({"info": null, "top_list": null, "top_list_week": [{"username": "A"}], "user_score": {"user": null}})");
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->success);
    EXPECT_EQ(parsed->info, "");
    EXPECT_TRUE(parsed->top_list.empty());
    ASSERT_EQ(parsed->top_list_week.size(), 1u);
    // Fields the entry lacks print as nothing after their label; the labels themselves stay.
    EXPECT_EQ(parsed->top_list_week[0].toString(), "A(Score:,Level:,Nation:)");
    // An object makes the record present even when its user is null, so callers have to test both
    // levels.
    ASSERT_TRUE(parsed->user_score);
    EXPECT_FALSE(parsed->user_score->user);

    // An empty object is a valid answer with defaults throughout, unlike the empty text, which is
    // refused further down.
    const auto empty = UserScoreCollections::parse("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->user_score);
}

TEST(UserScoreCollectionsTest, BooleanInPlaceOfTheOwnEntry) {
    // false stands for no record at all, whereas true below gives a record that is present but has
    // no user and no neighbours.
    const auto no = UserScoreCollections::parse(R"({"success": true, "user_score": false})");
    ASSERT_TRUE(no);
    EXPECT_FALSE(no->user_score);

    const auto yes = UserScoreCollections::parse(R"({"success": true, "user_score": true})");
    ASSERT_TRUE(yes);
    ASSERT_TRUE(yes->user_score);
    EXPECT_FALSE(yes->user_score->user);
    EXPECT_TRUE(yes->user_score->prev_user.empty());
    EXPECT_TRUE(yes->user_score->next_user.empty());
}

TEST(UserScoreCollectionsTest, NumbersWhereTextIsExpectedReadAsTheirDecimalText) {
    // The values are picked to expose a detour through a narrow number type: 12345678901 does not
    // fit 32 bits, -3 needs its sign and 2.5 its fraction. The rank "3" beside them shows that
    // text and numbers may mix in one entry.
    const auto parsed = UserScoreCollections::parse(R"({
        "success": true, "info": 5,
        "top_list": [{"username": "Ana", "score": 900, "level": 40, "nation": 18}],
        "user_score": {
            "user": {"user_id": 77, "username": "Me", "score": 12345678901, "level": -3, "nation": 4, "rank": 2},
            "next_user": [{"username": "Bo", "score": 2.5, "rank": "3"}]
        }})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->info, "5");
    ASSERT_EQ(parsed->top_list.size(), 1u);
    EXPECT_EQ(parsed->top_list[0].toString(), "Ana(Score:900,Level:40,Nation:18)");
    ASSERT_TRUE(parsed->user_score && parsed->user_score->user);
    EXPECT_EQ(parsed->user_score->user->toString(), "Me(ID:77,Score:12345678901,Level:-3,Nation:4,Rank:2)");
    ASSERT_EQ(parsed->user_score->next_user.size(), 1u);
    EXPECT_EQ(parsed->user_score->next_user[0].score, "2.5");
    EXPECT_EQ(parsed->user_score->next_user[0].rank, "3");
}

TEST(UserScoreCollectionsTest, AnOwnEntryThatIsNotARecordIsAbsent) {
    // These values make user_score absent without refusing the document. top_list comes after it
    // in the text, so its one entry shows that the rest is still read.
    for (const char* own : {"[]", "[1]", "0", "\"none\""}) {
        const std::string doc = std::string(R"({"success": true, "info": "ok", "user_score": )") + own +
                                R"(, "top_list": [{"username": "Ana"}]})";
        const auto parsed = UserScoreCollections::parse(doc);
        ASSERT_TRUE(parsed) << own;
        EXPECT_FALSE(parsed->user_score) << own;
        EXPECT_TRUE(parsed->success) << own;
        EXPECT_EQ(parsed->top_list.size(), 1u) << own;
    }
}

TEST(UserScoreCollectionsTest, DocumentsThatDoNotFitAreRefused) {
    // Near neighbours of these documents are accepted above, so the limits are narrow: info takes
    // 5 but not true, user_score takes true but its user does not, and a list may be null but may
    // not hold a null.
    for (const char* doc : {"", "{\"success\": tru", "[1, 2]", "\"text\"", R"({"success": "yes"})",
                            R"({"success": 1})", R"({"info": true})", R"({"top_list": {"username": "A"}})",
                            R"({"top_list": ["A"]})", R"({"top_list": [{"score": [900]}]})",
                            R"({"user_score": {"user": true}})", R"({"user_score": {"user": {"rank": {}}}})",
                            R"({"user_score": {"prev_user": {}}})", R"({"user_score": {"next_user": [null]}})"}) {
        // A fresh string for each document, so a reason left by an earlier refusal cannot satisfy
        // the check.
        std::string why;
        EXPECT_FALSE(UserScoreCollections::parse(doc, &why)) << doc;
        EXPECT_FALSE(why.empty()) << doc;
    }
}

TEST(UserScoreCollectionsTest, RefusalNeverQuotesTheDocument) {
    std::string why;
    // The list with the name is well formed and the refusal comes from info being a boolean. The
    // reason must still not repeat text from elsewhere in the document.
    ASSERT_FALSE(
        UserScoreCollections::parse(R"({"top_list": [{"username": "secret-player-id"}], "info": false})", &why));
    EXPECT_EQ(why.find("secret-player-id"), std::string::npos);
}

TEST(UserScoreCollectionsTest, PrintObjWritesInfoAndSuccess) {
    // The capture has to exist before the first PrintObj, since its lines are compared as a whole:
    // one per call, "False" from the default success and then "True".
    engine::LogCapture log;
    UserScoreCollections answer;
    answer.info = "all time";
    answer.PrintObj();
    answer.success = true;
    answer.PrintObj();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"all time False", "all time True"}));
}

} // namespace
} // namespace vantorel
