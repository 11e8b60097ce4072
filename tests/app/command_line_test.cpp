/*
 * Checks how a list of argument words becomes a CommandLine, or an empty result with a reason in
 * the error string. The cases cover play options, scripted actions, sub-commands that carry their
 * own arguments, and rejected input.
 */
#include <gtest/gtest.h>

#include "app/command_line.hpp"

using vantorel::CommandLine;
using vantorel::parseCommandLine;

TEST(CommandLineTest, ParsesTheRunOptions) {
    std::string error;
    auto cl = parseCommandLine({"--headless", "--frames", "30", "--data-dir", "/tmp/d"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->command, CommandLine::Command::Play);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 30);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
}

TEST(CommandLineTest, ParsesTheSceneAndTheScriptedActionsInOrder) {
    std::string error;
    auto cl = parseCommandLine({"--scene", "QuickRace", "--type", "txtName=Ace Two@20", "--press", "RegisterOnClick@25",
                                "--press", "playButton"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "QuickRace");
    // The parser checks the shape of an action but hands it on as one string: the text, its space
    // and the @20 suffix stay together.
    EXPECT_EQ(cl->types, (std::vector<std::string>{"txtName=Ace Two@20"}));
    EXPECT_EQ(cl->presses, (std::vector<std::string>{"RegisterOnClick@25", "playButton"}));
}

TEST(CommandLineTest, SubCommandsKeepTheirOwnArguments) {
    std::string error;
    auto cl = parseCommandLine({"shot", "--scene", "Map_1_Egypt", "--data-dir", "/x", "--frames", "3", "--out", "a.png"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->command, CommandLine::Command::Shot);
    EXPECT_EQ(cl->dataDir, "/x");
    // After a sub-command, --frames is not read as the play option, so the field keeps -1.
    // --data-dir is still taken out of the middle of the list, while the other words reach rest in
    // their order.
    EXPECT_EQ(cl->frames, -1);
    EXPECT_EQ(cl->rest, (std::vector<std::string>{"--scene", "Map_1_Egypt", "--frames", "3", "--out", "a.png"}));
}

TEST(CommandLineTest, RejectsBadInputWithAReason) {
    struct Case { std::vector<std::string> args; const char* fragment; };
    // A word after --frames counts as its value even when it starts with a dash, so -3 fails as a
    // number and not as an unknown option.
    const Case cases[] = {{{"--frames"}, "needs a value"},
                          {{"--frames", "ten"}, "whole number"},
                          {{"--frames", "-3"}, "whole number"},
                          {{"--bogus"}, "unknown option"},
                          {{"--press", "play@soon"}, "CONTROL@FRAME"},
                          {{"--press", "@3"}, "CONTROL@FRAME"},
                          {{"--type", "txtName"}, "CONTROL=TEXT"},
                          {{"--type", "=Ace@2"}, "CONTROL=TEXT"},
                          {{"--scene"}, "needs a value"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, error));
        // Matching a fragment leaves the rest of the message free to change.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(parseCommandLine({"--help"}, error)->command, CommandLine::Command::Help);
    EXPECT_EQ(parseCommandLine({"--version"}, error)->command, CommandLine::Command::Version);
}
