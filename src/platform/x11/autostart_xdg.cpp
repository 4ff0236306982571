#include <fstream>
#include <sstream>

#include "platform/autostart.h"
#include "platform/paths.h"

namespace orbalune::platform {
namespace fs = std::filesystem;
namespace {

fs::path entry_path(const std::string& name) {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = fs::path(home) / ".config";
    else
        return {};
    return config / "autostart" / (name + ".desktop");
}

// Quotes a path for the Exec key of a desktop entry: the path inside double
// quotes, with the characters the format reserves escaped by a backslash.
std::string quote_exec(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

bool set_autostart_entry(const std::string& name, bool enable, const fs::path& executable) {
    const fs::path path = entry_path(name);
    if (path.empty()) return false;
    std::error_code ec;
    if (!enable) {
        fs::remove(path, ec);
        return !ec;
    }
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=" << name << "\n"
         << "Exec=" << quote_exec(executable.string()) << " --autostart\n"
         << "X-GNOME-Autostart-enabled=true\n";
    return write_file_atomically(path, text.str());
}

std::optional<std::string> read_autostart_entry(const std::string& name) {
    const fs::path path = entry_path(name);
    std::ifstream in(path);
    if (path.empty() || !in) return std::nullopt;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Exec=", 0) == 0) return line.substr(5);
    return std::nullopt;
}

bool autostart_entry_runs(const std::string& name, const std::filesystem::path& executable) {
    const auto command = read_autostart_entry(name);
    if (!command) return false;
    // The program: quoted (with the reserved characters escaped), or up to
    // the first space.
    std::string program;
    if (!command->empty() && (*command)[0] == '"') {
        size_t i = 1;
        for (; i < command->size() && (*command)[i] != '"'; ++i) {
            if ((*command)[i] == '\\' && i + 1 < command->size()) ++i;
            program += (*command)[i];
        }
        if (i >= command->size()) return false;
    } else {
        program = command->substr(0, command->find(' '));
    }
    return fs::path(program).lexically_normal() == executable.lexically_normal();
}

const char* autostart_label() { return "Start at login"; }

}  // namespace orbalune::platform
