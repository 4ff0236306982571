// The command line: what each argument list asks for, which lists are refused
// (usage, exit 2), and the request and reply lines surviving their trip.
#include <gtest/gtest.h>

#include "controls/command_line.h"

namespace orbalune {
namespace {

struct Case {
    std::vector<std::string> arguments;
    bool autostart;
    std::optional<RemoteCommand> command;
    bool refused;
};

TEST(CommandLine, ReadsEachFormAndRefusesWrongOnes) {
    const std::vector<Case> cases = {
        {{}, false, std::nullopt, false},
        {{"--autostart"}, true, std::nullopt, false},
        {{"--on"}, false, RemoteCommand{"on", ""}, false},
        {{"--off"}, false, RemoteCommand{"off", ""}, false},
        {{"--toggle"}, false, RemoteCommand{"toggle", ""}, false},
        {{"--status"}, false, RemoteCommand{"status", ""}, false},
        {{"--quit"}, false, RemoteCommand{"quit", ""}, false},
        {{"--profile", "Night game"}, false, RemoteCommand{"profile", "Night game"}, false},
        {{"--profile=Caf\u00e9"}, false, RemoteCommand{"profile", "Caf\u00e9"}, false},
        // A profile may be named like an option when it is the value.
        {{"--profile", "--on"}, false, RemoteCommand{"profile", "--on"}, false},
        {{"--mode", "aurora_drift"}, false, RemoteCommand{"mode", "aurora_drift"}, false},
        {{"--opacity", "50"}, false, RemoteCommand{"opacity", "50"}, false},
        {{"--opacity=100"}, false, RemoteCommand{"opacity", "100"}, false},
        {{"--opacity", "10%"}, false, RemoteCommand{"opacity", "10"}, false},
        {{"--opacity", "010"}, false, RemoteCommand{"opacity", "10"}, false},
        // Refused: unknown, misspelt, stray or missing values, two commands.
        {{"--bogus"}, false, std::nullopt, true},
        {{"-on"}, false, std::nullopt, true},
        {{"on"}, false, std::nullopt, true},
        {{"--profile"}, false, std::nullopt, true},
        {{"--profile="}, false, std::nullopt, true},
        {{"--mode", ""}, false, std::nullopt, true},
        {{"--opacity", "9"}, false, std::nullopt, true},
        {{"--opacity", "101"}, false, std::nullopt, true},
        {{"--opacity", "0.5"}, false, std::nullopt, true},
        {{"--opacity", "-20"}, false, std::nullopt, true},
        {{"--opacity", "1000"}, false, std::nullopt, true},
        {{"--opacity", "fifty"}, false, std::nullopt, true},
        {{"--on=yes"}, false, std::nullopt, true},
        {{"--on", "--off"}, false, std::nullopt, true},
        {{"--toggle", "extra"}, false, std::nullopt, true},
        {{"--autostart", "--on"}, false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += "[" + a + "]";
        const CommandLine line = parse_command_line(c.arguments);
        EXPECT_EQ(!line.error.empty(), c.refused) << shown << ": " << line.error;
        if (c.refused) continue;
        EXPECT_EQ(line.autostart, c.autostart) << shown;
        EXPECT_EQ(line.command, c.command) << shown;
    }
}

TEST(CommandLine, RequestsAndRepliesTravelAsOneLineEach) {
    // A name with a line break, quotes and a letter outside ASCII stays one line.
    const RemoteCommand command{"profile", "two\nlines \"quoted\" \u00e9"};
    const std::string request = command_request_text(command);
    EXPECT_EQ(request.find('\n'), std::string::npos);
    EXPECT_EQ(command_from_request(request), command);
    // Lines that are no command are refused.
    for (const char* line : {"", "show", "{}", R"({"command": "format_disk"})", R"({"command": 3})", "[1]"})
        EXPECT_EQ(command_from_request(line), std::nullopt) << line;

    const CommandReply reply{EXIT_COMMAND_FAILED, "{\"running\": true}\n", "no profile named \"x\"\n"};
    const std::string text = reply_text(reply);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(reply_from_text(text), reply);
    EXPECT_EQ(reply_from_text("garbage"), std::nullopt);
}

}  // namespace
}  // namespace orbalune
