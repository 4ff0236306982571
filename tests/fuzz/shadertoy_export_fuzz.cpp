// libFuzzer target: the input bytes as a Shadertoy export. Whatever they
// hold, the reader returns either a project or a reason, and a project keeps
// its promises: Image last, buffers once each in order A..D, every buffer a
// pass reads drawn by some pass, picture names that stay in the folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effects/shadertoy_export.h"

namespace {
using namespace orbalune;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "shadertoy_export_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ShadertoyRead read = read_shadertoy_export(bytes);
    if (!read.project) {
        if (read.error.empty()) fail("a refused export has no reason");
        if (read.error.find('\n') != std::string::npos) fail("a reason of more than one line");
        return 0;
    }
    if (!read.error.empty()) fail("a project with a reason");
    const ShadertoyProject& project = *read.project;
    if (project.passes.empty() || project.passes.back().buffer != -1) fail("Image is not the last pass");
    bool written[BUFFER_COUNT] = {};
    int last = -1;
    for (std::size_t i = 0; i + 1 < project.passes.size(); ++i) {
        const int buffer = project.passes[i].buffer;
        if (buffer <= last || buffer >= BUFFER_COUNT) fail("buffers out of order or repeated");
        written[buffer] = true;
        last = buffer;
    }
    for (const ShadertoyPass& pass : project.passes)
        for (const ChannelInput& in : pass.channels) {
            if (in.kind == ChannelKind::buffer && (in.buffer < 0 || in.buffer >= BUFFER_COUNT || !written[in.buffer]))
                fail("a read of a buffer no pass writes");
            if (in.kind == ChannelKind::picture &&
                (in.file_name.empty() || in.file_name.find('/') != std::string::npos ||
                 in.file_name.find('\\') != std::string::npos || in.file_name.find("..") != std::string::npos))
                fail("a picture name that leaves the folder");
        }
    return 0;
}
