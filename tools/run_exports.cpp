// Runs every Shadertoy export (*.json) of a folder through the multipass
// renderer offscreen and says which draw: refused at reading, failed to
// compile (pass and line), drew one flat colour, or drew a picture. Optionally
// writes each one's frame as <out>/<name>.png to look at.
//
// Usage: run_exports <folder> [--frames N] [--size WxH] [--out folder]
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings_json.h"
#include "effects/gl/multipass_renderer.h"
#include "effects/gl/offscreen_context.h"
#include "effects/shadertoy_export.h"

namespace fs = std::filesystem;
using namespace orbalune;

namespace {

std::optional<gl::Picture> load_picture(const fs::path& path) {
    QImage image(QString::fromStdString(path.string()));
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGBA8888);
    gl::Picture picture{image.width(), image.height(), {}};
    const auto row = static_cast<size_t>(image.width()) * 4;
    picture.rgba.resize(row * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y), image.constScanLine(y), row);
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_exports <folder> [--frames N] [--size WxH] [--out folder]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    int frames = 60, width = 320, height = 180;
    fs::path out;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (option == "--out") out = argv[i + 1];
    }
    QGuiApplication app(argc, argv);
    gl::OffscreenContext context;
    if (!context.ok()) {
        std::fprintf(stderr, "no OpenGL: %s\n", context.error().c_str());
        return 1;
    }
    if (!out.empty()) fs::create_directories(out);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int drawn = 0;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        const auto start = std::chrono::steady_clock::now();
        gl::MultipassRenderer::Built built = gl::MultipassRenderer::from_file(file, load_picture);
        const double build_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!built.renderer) {
            std::printf("%-28s NOT DRAWN  %s\n", name.c_str(), built.error.c_str());
            continue;
        }
        gl::RenderTarget target(width, height);
        gl::EffectUniforms values;
        const auto draw_start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            values.time = static_cast<float>(frame) / 60.0f;
            values.time_delta = 1.0f / 60.0f;
            built.renderer->draw(target.framebuffer(), width, height, values);
        }
        const std::vector<std::uint8_t> pixels = target.read_rgba();
        const double frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                           draw_start)
                                    .count() /
                                frames;
        // A picture: more than one colour (cellular automata draw two).
        std::vector<std::uint32_t> colours;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
            colours.push_back(static_cast<std::uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        std::sort(colours.begin(), colours.end());
        const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
        const bool picture = distinct > 1;
        drawn += picture;
        std::string notes;
        for (const std::string& notice : built.notices) notes += "; " + notice;
        std::printf("%-28s %s  %ld colours, build %.0f ms, %.1f ms/frame%s\n", name.c_str(),
                    picture ? "draws     " : "FLAT      ", static_cast<long>(distinct), build_ms, frame_ms,
                    notes.c_str());
        if (!out.empty()) {
            QImage image(pixels.data(), width, height, width * 4, QImage::Format_RGBA8888);
            image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString((out / (name + ".png")).string()));
        }
        std::fflush(stdout);
    }
    std::printf("%d of %zu draw a picture\n", drawn, files.size());
    return 0;
}
