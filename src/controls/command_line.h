// The command line: a plain start, the quiet start at login (--autostart), or
// one command for the running instance (--on, --off, --toggle, --profile
// NAME, --opacity PERCENT, --mode ID, --status, --quit), and the one-line
// request and reply forms those commands travel in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbalune {

// Exit codes of a command.
inline constexpr int EXIT_COMMAND_FAILED = 1;  // e.g. no profile of that name
inline constexpr int EXIT_BAD_USAGE = 2;       // unknown option or bad value
inline constexpr int EXIT_NOT_RUNNING = 3;     // --status with no instance

inline constexpr std::string_view COMMAND_LINE_USAGE =
    "usage: orbalune [--autostart | --on | --off | --toggle | --profile NAME | "
    "--opacity PERCENT (10-100) | --mode ID | --status | --quit]";

// One command for the running instance. `name` is the option without its
// dashes ("on", "profile"); `value` its argument ("" for none; the percent as
// digits for opacity).
struct RemoteCommand {
    std::string name;
    std::string value;
    bool operator==(const RemoteCommand&) const = default;
};

struct CommandLine {
    bool autostart = false;
    std::optional<RemoteCommand> command;
    // Not empty: the arguments are wrong and this says how (nothing may run).
    std::string error;
};

// Reads the arguments after the program name. Options take their value as the
// next argument or after "=" (--opacity=50); at most one command, and a
// command does not mix with --autostart.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The request line a command travels as (JSON, no line break inside), and back;
// nothing for a line that is not a well-formed command.
std::string command_request_text(const RemoteCommand& command);
std::optional<RemoteCommand> command_from_request(std::string_view line);

// The instance's answer: the exit code the sender ends with and the text it
// prints (`output` on standard output, `error` on standard error).
struct CommandReply {
    int exit_code = 0;
    std::string output;
    std::string error;
    bool operator==(const CommandReply&) const = default;
};
std::string reply_text(const CommandReply& reply);
std::optional<CommandReply> reply_from_text(std::string_view line);

}  // namespace orbalune
