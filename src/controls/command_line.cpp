#include "controls/command_line.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace orbalune {
namespace {

using nlohmann::json;

// Options without a value and those with one.
constexpr std::string_view FLAG_COMMANDS[] = {"on", "off", "toggle", "status", "quit"};
constexpr std::string_view VALUE_COMMANDS[] = {"profile", "opacity", "mode"};

bool contains(const auto& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// "50" or "50%", a whole number from 10 to 100; the digits, or nothing.
std::optional<std::string> percent_digits(std::string text) {
    if (!text.empty() && text.back() == '%') text.pop_back();
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int percent = std::stoi(text);
    if (percent < 10 || percent > 100) return std::nullopt;
    return std::to_string(percent);
}

CommandLine failed(std::string why) {
    CommandLine out;
    out.error = std::move(why);
    return out;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) return failed("unexpected argument \"" + argument + "\"");
        std::string name = argument.substr(2);
        std::optional<std::string> value;
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const bool takes_value = contains(VALUE_COMMANDS, name);
        if (name == "autostart" || contains(FLAG_COMMANDS, name)) {
            if (value) return failed("--" + name + " takes no value");
        } else if (takes_value) {
            if (!value) {
                if (i + 1 >= arguments.size()) return failed("--" + name + " needs a value");
                value = arguments[++i];
            }
        } else {
            return failed("unknown option \"" + argument + "\"");
        }
        if (name == "autostart") {
            out.autostart = true;
            continue;
        }
        if (out.command) return failed("only one command at a time");
        RemoteCommand command{name, value.value_or("")};
        if (name == "opacity") {
            const auto digits = percent_digits(command.value);
            if (!digits) return failed("--opacity needs a whole percent from 10 to 100");
            command.value = *digits;
        } else if (takes_value && command.value.empty()) {
            return failed("--" + name + " needs a value");
        }
        out.command = std::move(command);
    }
    if (out.autostart && out.command) return failed("--autostart does not go with a command");
    return out;
}

std::string command_request_text(const RemoteCommand& command) {
    // Names may hold any character; the JSON text escapes line breaks.
    return json{{"command", command.name}, {"value", command.value}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
}

std::optional<RemoteCommand> command_from_request(std::string_view line) {
    const json parsed = json::parse(line.begin(), line.end(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("command") || !parsed["command"].is_string())
        return std::nullopt;
    RemoteCommand command{parsed["command"].get<std::string>(), ""};
    if (parsed.contains("value") && parsed["value"].is_string()) command.value = parsed["value"].get<std::string>();
    if (!contains(FLAG_COMMANDS, command.name) && !contains(VALUE_COMMANDS, command.name))
        return std::nullopt;
    return command;
}

std::string reply_text(const CommandReply& reply) {
    return json{{"exit", reply.exit_code}, {"output", reply.output}, {"error", reply.error}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
}

std::optional<CommandReply> reply_from_text(std::string_view line) {
    const json parsed = json::parse(line.begin(), line.end(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("exit") || !parsed["exit"].is_number_integer())
        return std::nullopt;
    CommandReply reply;
    reply.exit_code = parsed["exit"].get<int>();
    if (parsed.contains("output") && parsed["output"].is_string()) reply.output = parsed["output"].get<std::string>();
    if (parsed.contains("error") && parsed["error"].is_string()) reply.error = parsed["error"].get<std::string>();
    return reply;
}

}  // namespace orbalune
