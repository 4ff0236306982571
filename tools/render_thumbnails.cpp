// Renders every built-in effect offscreen into its gallery thumbnail
// resources/assets/previews/<id>.png and writes a labelled contact sheet of
// all of them for review.
//
// Usage: render_thumbnails <checkout folder> [options]
//   --time <seconds>      effect time of the picture (default 42)
//   --size <w>x<h>        thumbnail size (default 480x270)
//   --out <folder>        thumbnail folder (default resources/assets/previews)
//   --sheet <file.png>    contact sheet (default docs/contact_sheet.png)
//   --ids <id,id,...>     only these effects
//   --columns <n>         contact sheet columns (default 5)
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "effects/catalogue.h"
#include "effects/gl/effect_program.h"
#include "effects/gl/offscreen_context.h"

namespace fs = std::filesystem;

namespace {

constexpr int SUPERSAMPLE = 2;

struct Options {
    fs::path root;
    float time = 42.0f;
    int width = 480, height = 270;
    fs::path out, sheet;
    std::vector<std::string> ids;
    int columns = 5;
};

bool read_text(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.root = argv[1];
    o.out = o.root / "resources" / "assets" / "previews";
    o.sheet = o.root / "docs" / "contact_sheet.png";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--time") {
            o.time = std::stof(value);
        } else if (key == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
        } else if (key == "--out") {
            o.out = value;
        } else if (key == "--sheet") {
            o.sheet = value;
        } else if (key == "--columns") {
            o.columns = std::stoi(value);
        } else if (key == "--ids") {
            std::stringstream list(value);
            for (std::string id; std::getline(list, id, ',');) o.ids.push_back(id);
        } else {
            return false;
        }
    }
    return o.width > 0 && o.height > 0 && o.columns > 0;
}

// Renders at SUPERSAMPLE times the size and scales down smoothly.
QImage render(const orbalune::gl::EffectProgram& program, const Options& o) {
    const int w = o.width * SUPERSAMPLE, h = o.height * SUPERSAMPLE;
    orbalune::gl::RenderTarget target(w, h);
    target.bind();
    orbalune::gl::EffectUniforms uniforms;
    uniforms.time = o.time;
    program.draw(w, h, uniforms);
    const std::vector<std::uint8_t> pixels = target.read_rgba();
    QImage image(pixels.data(), w, h, w * 4, QImage::Format_RGBA8888);
    return image.convertToFormat(QImage::Format_RGB32)
        .scaled(o.width, o.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: render_thumbnails <checkout folder> [--time s] [--size WxH] "
                     "[--out folder] [--sheet file.png] [--ids a,b] [--columns n]\n";
        return 2;
    }
    // Text drawing needs a GUI application; no window system is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    orbalune::gl::OffscreenContext context;
    if (!context.ok()) {
        std::cerr << "no OpenGL context: " << context.error() << "\n";
        return 1;
    }
    fs::create_directories(o.out);
    std::vector<std::pair<QString, QImage>> shots;
    int failures = 0;
    for (const auto& effect : orbalune::EFFECT_CATALOGUE) {
        const std::string id(effect.id);
        if (!o.ids.empty() && std::find(o.ids.begin(), o.ids.end(), id) == o.ids.end()) continue;
        std::string text;
        if (!read_text(o.root / "resources" / "shaders" / (id + ".glsl"), text)) {
            std::cerr << "missing shader file for " << id << "\n";
            ++failures;
            continue;
        }
        orbalune::gl::EffectProgram program(text);
        if (!program.ok()) {
            std::cerr << id << " does not compile:\n" << program.log() << "\n";
            ++failures;
            continue;
        }
        QImage image = render(program, o);
        const fs::path file = o.out / (id + ".png");
        if (!image.save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "cannot write " << file.string() << "\n";
            ++failures;
        }
        shots.emplace_back(QString::fromUtf8(effect.display_name.data(),
                                             static_cast<int>(effect.display_name.size())),
                           image);
    }
    if (!shots.empty()) {
        const int label = 24, gap = 6;
        const int cols = std::min<int>(o.columns, static_cast<int>(shots.size()));
        const int rows = (static_cast<int>(shots.size()) + cols - 1) / cols;
        QImage sheet(cols * (o.width + gap) + gap, rows * (o.height + label + gap) + gap,
                     QImage::Format_RGB32);
        sheet.fill(QColor(24, 24, 30));
        QPainter painter(&sheet);
        QFont font = painter.font();
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(QColor(230, 230, 235));
        for (size_t i = 0; i < shots.size(); ++i) {
            const int x = gap + static_cast<int>(i % cols) * (o.width + gap);
            const int y = gap + static_cast<int>(i / cols) * (o.height + label + gap);
            painter.drawImage(x, y, shots[i].second);
            painter.drawText(QRect(x, y + o.height, o.width, label), Qt::AlignCenter, shots[i].first);
        }
        painter.end();
        fs::create_directories(o.sheet.parent_path());
        if (!sheet.save(QString::fromStdString(o.sheet.string()), "PNG")) {
            std::cerr << "cannot write " << o.sheet.string() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
