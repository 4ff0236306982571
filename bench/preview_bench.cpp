// Live preview costs at 480x270 with the most expensive built-in effect:
//
//   preview_bench frame             one frame drawn on the calling thread, ms
//                                   (what a preview drawn on the user-interface
//                                   thread would hold it for)
//   preview_bench latency SECONDS   input-to-paint latency of a scripted click
//                                   on the user-interface thread, p50/p95/max,
//                                   without and then with a running preview
//   preview_bench run SECONDS       a running preview for that long (for
//                                   whole-process CPU figures)
//
// The window runs under Qt's offscreen platform; GL is Mesa's.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/settings.h"
#include "effects/gl/offscreen_context.h"
#include "effects/gl/shader_renderer.h"
#include "effects/shader_lookup.h"
#include "ui/preview/preview_surface.h"

using namespace orbalune;

namespace {

constexpr const char* EFFECT = "gentle_drift";
constexpr int W = 480, H = 270;

// A widget that notes when a click reaches it and when it is painted after it.
class Probe : public QWidget {
  public:
    QElapsedTimer clock;
    qint64 posted_at = -1;
    std::vector<double> latencies_ms;

  protected:
    void mousePressEvent(QMouseEvent*) override { update(); }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::gray);
        if (posted_at >= 0) {
            latencies_ms.push_back((clock.nsecsElapsed() - posted_at) / 1e6);
            posted_at = -1;
        }
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

int frame_mode() {
    gl::OffscreenContext context;
    if (!context.ok()) return std::fprintf(stderr, "%s\n", context.error().c_str()), 1;
    gl::RenderTarget target(W, H);
    gl::ShaderRenderer renderer(W, H);
    renderer.output_framebuffer = target.framebuffer();
    renderer.init_gl();
    const auto path = get_shader_path(EFFECT, custom_shader_dir_path());
    if (!path || !renderer.load_shader(*path)) return 1;
    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) {
        const auto start = std::chrono::steady_clock::now();
        renderer.render(1.0 / 60);
        (void)target.read_rgba();  // waits for the frame, as a swap would
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::printf("frame %s %dx%d on the calling thread: p50 %.1f ms, p95 %.1f ms\n", EFFECT, W, H,
                percentile(ms, 0.5), percentile(ms, 0.95));
    renderer.cleanup();
    return 0;
}

// Clicks the probe every 50 ms for `seconds`, optionally beside a preview.
void measure_latency(QApplication& app, int seconds, bool with_preview) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* probe = new Probe;
    probe->setFixedSize(100, 30);
    layout->addWidget(probe);
    ui::PreviewSurface* surface = nullptr;
    if (with_preview) {
        surface = new ui::PreviewSurface(QSize(W, H));
        layout->addWidget(surface);
        surface->manager().show(EFFECT);
    }
    window.show();
    probe->clock.start();
    QTimer clicker;
    clicker.setInterval(50);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        probe->posted_at = probe->clock.nsecsElapsed();
        const QPointF at(5, 5);
        QApplication::postEvent(
            probe, new QMouseEvent(QEvent::MouseButtonPress, at, probe->mapToGlobal(at),
                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    });
    // Warm up (compile) before measuring.
    QTimer::singleShot(1500, [&] {
        probe->latencies_ms.clear();
        clicker.start();
    });
    QTimer::singleShot(1500 + seconds * 1000, &app, &QApplication::quit);
    app.exec();
    clicker.stop();
    const auto frames = surface ? surface->manager().frames_drawn() : 0;
    std::printf(
        "%-14s clicks %zu  input-to-paint p50 %.2f ms  p95 %.2f ms  max %.2f ms  preview frames "
        "%llu\n",
        with_preview ? "with preview" : "no preview", probe->latencies_ms.size(),
        percentile(probe->latencies_ms, 0.5), percentile(probe->latencies_ms, 0.95),
        percentile(probe->latencies_ms, 1.0), static_cast<unsigned long long>(frames));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "frame";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (mode == "frame") return frame_mode();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (mode == "latency") {
        measure_latency(app, seconds, false);
        measure_latency(app, seconds, true);
        return 0;
    }
    if (mode == "run") {
        ui::PreviewSurface surface(QSize(W, H));
        surface.show();
        surface.manager().show(EFFECT);
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        app.exec();
        std::printf("preview frames %llu in %d s\n",
                    static_cast<unsigned long long>(surface.manager().frames_drawn()), seconds);
        return 0;
    }
    return 2;
}
