#include "effects/shadertoy_export.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "effects/shader_text.h"

namespace orbalune {
namespace {

using nlohmann::json;

constexpr std::string_view NOT_AN_EXPORT = "not a Shadertoy export (no render passes)";
// Real projects hold at most Common, Buffer A..D, Cube A, Sound and Image.
constexpr std::size_t MAX_RENDER_PASSES = 8;
constexpr std::size_t MAX_INPUTS_PER_PASS = 16;
constexpr std::size_t MAX_PROJECT_CODE_BYTES = 2 * MAX_SHADER_FILE_BYTES;
// Exports nest a few levels; anything much deeper is not one.
constexpr int MAX_NESTING = 64;

struct Refusal {
    std::string message;
};

bool nesting_within_limit(std::string_view text) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MAX_NESTING) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A member as a string: strings as they are, integers in decimal, else empty.
std::string text_of(const json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    return {};
}

// "true"/true and "false"/false; anything else keeps the default.
bool flag_of(const json& object, const char* key, bool fallback) {
    const std::string value = lower(text_of(object, key));
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return fallback;
}

// Buffer A..D from an output or input id: the API's numbers 257..260 or the
// site's string ids.
int buffer_of_id(const std::string& id) {
    static constexpr std::array<std::string_view, BUFFER_COUNT> NUMBERS = {"257", "258", "259",
                                                                           "260"};
    static constexpr std::array<std::string_view, BUFFER_COUNT> NAMES = {"4dXGR8", "XsXGR8",
                                                                         "4sXGR8", "XdfGR8"};
    for (int i = 0; i < BUFFER_COUNT; ++i)
        if (id == NUMBERS[i] || id == NAMES[i]) return i;
    return -1;
}

// The buffer a "/media/previz/buffer0N.png" path stands for.
int buffer_of_path(const std::string& path) {
    const auto at = path.find("previz/buffer0");
    if (at == std::string::npos || at + 14 >= path.size()) return -1;
    const char digit = path[at + 14];
    return digit >= '0' && digit < '0' + BUFFER_COUNT ? digit - '0' : -1;
}

struct NoiseHash {
    std::string_view sha256;
    NoisePreset preset;
};
constexpr NoiseHash NOISE_HASHES[] = {
    {"0c7bf5fe9462d5bffbd11126e82908e39be3ce56220d900f633d58fb432e56f5", NoisePreset::rgba_small},
    {"0a40562379b63dfb89227e6d172f39fdce9022cba76623f1054a2c83d6c0ba5d", NoisePreset::rgba_medium},
    {"f735bee5b64ef98879dc618b016ecf7939a5756040c2cde21ccb15e69a6e1cfb", NoisePreset::gray_small},
    {"3083c722c0c738cad0f468383167a0d246f91af2bfa373e9c5c094fb8c8413e0", NoisePreset::gray_medium},
    {"cb49c003b454385aa9975733aff4571c62182ccdda480aaba9a8d250014f00ec", NoisePreset::blue},
    {"85a6d68622b36995ccb98a89bbb119edf167c914660e4450d313de049320005c", NoisePreset::bayer},
    {"27012b4eadd0c3ce12498b867058e4f717ce79e10a99568cca461682d84a4b04", NoisePreset::gray_volume},
    {"aea6b99da1d53055107966b59ac5444fc8bc7b3ce2d0bbb6a4a3cbae1d1f3b5c", NoisePreset::rgba_volume},
};

std::optional<NoisePreset> noise_of(std::string_view file_name) {
    const std::string_view stem = file_name.substr(0, file_name.find('.'));
    for (const NoiseHash& hash : NOISE_HASHES)
        if (stem == hash.sha256) return hash.preset;
    return std::nullopt;
}

// The last part of a media path, when it is a plain file name: no "..",
// no drive or backslash, only letters, digits, '.', '-' and '_'.
std::string plain_file_name(const std::string& path, const std::string& where) {
    if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        throw Refusal{"the texture path \"" + path.substr(0, 80) + "\" (" + where +
                      ") leaves the effect's folder"};
    const std::string name = path.substr(path.rfind('/') + 1);
    const bool plain = !name.empty() && name.size() <= 128 &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                           const auto u = static_cast<unsigned char>(c);
                           return std::isalnum(u) || c == '.' || c == '-' || c == '_';
                       });
    if (!plain || name.front() == '.')
        throw Refusal{"the texture path \"" + path.substr(0, 80) + "\" (" + where +
                      ") names no plain file"};
    return name;
}

std::string pass_label(const json& pass, const std::string& type) {
    std::string name = text_of(pass, "name");
    if (name.empty()) name = type.empty() ? "a pass" : type;
    return name.substr(0, 40);
}

std::string article(std::string_view word) {
    return std::string(std::string_view("aeiou").find(word.empty() ? 'x' : word[0]) !=
                               std::string_view::npos
                           ? "an "
                           : "a ") +
           std::string(word);
}

ChannelInput read_input(const json& input, const std::string& pass_name, int channel) {
    const std::string where = pass_name + ", channel " + std::to_string(channel);
    std::string type = lower(text_of(input, "type"));
    if (type.empty()) type = lower(text_of(input, "ctype"));
    std::string path = text_of(input, "src");
    if (path.empty()) path = text_of(input, "filepath");
    ChannelInput in;
    const json sampler = input.contains("sampler") ? input["sampler"] : json();
    const std::string filter = lower(text_of(sampler, "filter"));
    in.filter = filter == "nearest" ? TextureFilter::nearest
              : filter == "mipmap"  ? TextureFilter::mipmap
                                    : TextureFilter::linear;
    in.repeat = lower(text_of(sampler, "wrap")) == "repeat";
    in.vflip = flag_of(sampler, "vflip", true);

    if (type == "buffer") {
        in.kind = ChannelKind::buffer;
        in.buffer = buffer_of_id(text_of(input, "id"));
        if (in.buffer < 0) in.buffer = buffer_of_path(path);
        if (in.buffer < 0) in.kind = ChannelKind::none;  // names no buffer: black
    } else if (type == "texture" || type == "volume") {
        const std::string name = plain_file_name(path, where);
        if (const auto noise = noise_of(name)) {
            in.kind = ChannelKind::noise;
            in.noise = *noise;
        } else if (type == "volume") {
            // Only the two noise volumes exist as presets.
            in.kind = ChannelKind::noise;
            in.noise = NoisePreset::rgba_volume;
        } else {
            in.kind = ChannelKind::picture;
            in.file_name = name;
        }
    } else if (type == "keyboard") {
        in.kind = ChannelKind::keyboard;
    } else if (type == "music" || type == "musicstream" || type == "mic") {
        in.kind = ChannelKind::sound;
    } else if (type == "video" || type == "webcam" || type == "cubemap") {
        throw Refusal{"uses " + article(type) + " input (" + where +
                      "), which Orbalune cannot provide"};
    } else {
        throw Refusal{"uses an unknown input \"" + type.substr(0, 20) + "\" (" + where +
                      "), which Orbalune cannot provide"};
    }
    return in;
}

// The shader object of whichever form the export has, and the author the
// surrounding document names.
const json* shader_object(const json& doc, std::string& author) {
    const json* shader = &doc;
    if (doc.is_array()) {
        if (doc.empty()) return nullptr;
        shader = &doc[0];
    } else if (doc.is_object() && doc.contains("Shader")) {
        shader = &doc["Shader"];
    } else if (doc.is_object() && doc.contains("shaders") && doc["shaders"].is_array()) {
        author = text_of(doc, "userName");
        if (doc["shaders"].empty()) return nullptr;
        shader = &doc["shaders"][0];
    } else if (doc.is_object()) {
        author = text_of(doc, "userName");
    }
    return shader->is_object() ? shader : nullptr;
}

ShadertoyProject read_project(const json& doc) {
    std::string author;
    const json* shader = shader_object(doc, author);
    if (shader == nullptr || !shader->contains("renderpass") || !(*shader)["renderpass"].is_array() ||
        (*shader)["renderpass"].empty())
        throw Refusal{std::string(NOT_AN_EXPORT)};
    const json& passes = (*shader)["renderpass"];
    if (passes.size() > MAX_RENDER_PASSES)
        throw Refusal{"too many render passes (" + std::to_string(passes.size()) + ")"};

    ShadertoyProject project;
    const json info = shader->contains("info") ? (*shader)["info"] : json();
    project.name = text_of(info, "name");
    if (project.name.empty()) project.name = text_of(info, "id");
    const std::string username = text_of(info, "username");
    project.author = username.empty() ? author : username;

    std::array<std::optional<ShadertoyPass>, BUFFER_COUNT> buffers;
    std::optional<ShadertoyPass> image;
    bool has_common = false;
    std::size_t code_bytes = 0;
    for (const json& pass : passes) {
        if (!pass.is_object()) throw Refusal{"a render pass is not an object"};
        std::string type = lower(text_of(pass, "type"));
        const std::string name = pass_label(pass, type);
        if (type == "sound") continue;  // audio output: an overlay makes no sound
        if (type == "cubemap")
            throw Refusal{"has a cubemap pass (" + name + "), which Orbalune cannot provide"};
        if (type != "image" && type != "buffer" && type != "common")
            throw Refusal{"has a pass of unknown type \"" + type.substr(0, 20) + "\" (" + name + ")"};
        if (!pass.contains("code") || !pass["code"].is_string())
            throw Refusal{"pass " + name + " has no code"};
        std::string code = pass["code"].get<std::string>();
        if (code.size() > MAX_SHADER_FILE_BYTES)
            throw Refusal{"the code of pass " + name + " is larger than 1 MB"};
        if (!is_utf8_text(code)) throw Refusal{"the code of pass " + name + " is not UTF-8 text"};
        code_bytes += code.size();
        if (code_bytes > MAX_PROJECT_CODE_BYTES) throw Refusal{"the project's code is larger than 2 MB"};
        if (type == "common") {
            if (has_common) throw Refusal{"has two Common passes"};
            has_common = true;
            project.common = std::move(code);
            continue;
        }
        ShadertoyPass out;
        out.name = name;
        out.code = std::move(code);
        if (type == "buffer") {
            const json outputs = pass.contains("outputs") ? pass["outputs"] : json();
            if (outputs.is_array() && !outputs.empty())
                out.buffer = buffer_of_id(text_of(outputs[0], "id"));
            if (out.buffer < 0 && !name.empty()) {
                // No usable output id: "Buffer A", "Buf B", ... by the last letter.
                const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
                if (last >= 'A' && last < 'A' + BUFFER_COUNT) out.buffer = last - 'A';
            }
            if (out.buffer < 0) throw Refusal{"the buffer pass " + name + " names no buffer A to D"};
            if (buffers[out.buffer])
                throw Refusal{"two passes write Buffer " + std::string(1, char('A' + out.buffer))};
        } else if (image) {
            throw Refusal{"has two Image passes"};
        }
        const json inputs = pass.contains("inputs") ? pass["inputs"] : json::array();
        if (!inputs.is_array()) throw Refusal{"the inputs of pass " + name + " are not a list"};
        if (inputs.size() > MAX_INPUTS_PER_PASS) throw Refusal{"pass " + name + " has too many inputs"};
        for (const json& input : inputs) {
            if (!input.is_object()) throw Refusal{"an input of pass " + name + " is not an object"};
            const std::string channel_text = text_of(input, "channel");
            const bool digit = channel_text.size() == 1 && channel_text[0] >= '0' && channel_text[0] <= '3';
            if (!digit) throw Refusal{"an input of pass " + name + " has no channel 0 to 3"};
            const int channel = channel_text[0] - '0';
            out.channels[channel] = read_input(input, name, channel);
        }
        if (type == "buffer") buffers[out.buffer] = std::move(out);
        else image = std::move(out);
    }
    if (!image) throw Refusal{std::string(NOT_AN_EXPORT)};
    for (auto& buffer : buffers)
        if (buffer) project.passes.push_back(std::move(*buffer));
    project.passes.push_back(std::move(*image));
    // A read of a buffer no pass writes binds black.
    for (ShadertoyPass& pass : project.passes)
        for (ChannelInput& in : pass.channels)
            if (in.kind == ChannelKind::buffer && !buffers[in.buffer]) in.kind = ChannelKind::none;
    return project;
}

}  // namespace

ShadertoyRead read_shadertoy_export(std::string_view text) {
    ShadertoyRead out;
    if (text.size() > MAX_EXPORT_BYTES) {
        out.error = "the file is too large for a Shadertoy export";
        return out;
    }
    if (!nesting_within_limit(text)) {
        out.error = std::string(NOT_AN_EXPORT);
        return out;
    }
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        out.error = std::string(NOT_AN_EXPORT);
        return out;
    }
    try {
        out.project = read_project(doc);
    } catch (const Refusal& refusal) {
        out.error = refusal.message;
    } catch (const json::exception&) {
        out.error = std::string(NOT_AN_EXPORT);
    }
    return out;
}

bool is_export_file_name(std::string_view file_name) {
    return file_name.size() > 5 && lower(std::string(file_name.substr(file_name.size() - 5))) == ".json";
}

}  // namespace orbalune
