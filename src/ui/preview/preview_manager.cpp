// Before Qt's OpenGL headers, which include the system's GL/gl.h on Windows.
#include <epoxy/gl.h>

#include "ui/preview/preview_manager.h"

#include <QOffscreenSurface>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>

#include "config/settings.h"
#include "effects/catalogue.h"
#include "effects/gl/render_target.h"
#include "effects/gl/shader_renderer.h"
#include "effects/shader_lookup.h"
#include "platform/log.h"
#include "ui/preview/preview_context.h"
#include "ui/preview/shader_check.h"
#include "ui/thumbnails.h"

namespace orbalune::ui {
namespace {

using Clock = std::chrono::steady_clock;

void say(const std::string& line) { platform::log_warning(line); }

bool is_plain_mode(const std::string& mode) {
    return std::find(LEGACY_MODES.begin(), LEGACY_MODES.end(), mode) != LEGACY_MODES.end();
}

}  // namespace

int fade_in_step(int alpha) {
    if (alpha >= 255) return 255;
    return std::min(255, alpha + std::max(12, (255 - alpha) / 5));
}

int fade_out_step(int alpha) {
    return std::max(0, alpha - 45);
}

PreviewManager::PreviewManager(int width, int height, QObject* parent)
    : QObject(parent), width_(std::max(1, width)), height_(std::max(1, height)) {}

PreviewManager::~PreviewManager() {
    stop();
}

void PreviewManager::show(const std::string& mode, std::optional<QColor> colour,
                          std::optional<Json> palette, const platform::SharedBlock* audio,
                          std::optional<double> speed) {
    if (stopped_) return;
    {
        std::lock_guard lock(mutex_);
        if (colour) state_.colour = *colour;
        state_.palette = std::move(palette);
        if (audio != nullptr) state_.audio = audio;
        if (speed) state_.speed = *speed;
        state_.mode = mode;
        state_.visible = true;
    }
    wake_.notify_all();
    if (!running_.exchange(true)) {
        if (!surface_) surface_ = PreviewContext::make_surface();
        thread_ = std::thread([this] { loop(); });
    }
}

void PreviewManager::hide() {
    {
        std::lock_guard lock(mutex_);
        state_.visible = false;
    }
    wake_.notify_all();
}

void PreviewManager::force_reload() {
    {
        std::lock_guard lock(mutex_);
        ++state_.reload_serial;
    }
    wake_.notify_all();
}

void PreviewManager::stop() {
    stopped_ = true;
    {
        std::lock_guard lock(mutex_);
        state_.visible = false;
    }
    running_ = false;
    wake_.notify_all();
    // A frame takes at most a few tens of milliseconds: the join is bounded
    // by the one in progress.
    if (thread_.joinable()) thread_.join();
}

void PreviewManager::set_palette(std::optional<Json> palette) {
    std::lock_guard lock(mutex_);
    state_.palette = std::move(palette);
}

void PreviewManager::set_audio_data(const platform::SharedBlock* audio) {
    std::lock_guard lock(mutex_);
    state_.audio = audio;
}

void PreviewManager::set_audio_react_strength(double strength) {
    std::lock_guard lock(mutex_);
    state_.strength = strength;
}

void PreviewManager::set_speed(double speed) {
    std::lock_guard lock(mutex_);
    state_.speed = speed;
}

void PreviewManager::set_static_color(const QColor& colour) {
    std::lock_guard lock(mutex_);
    state_.colour = colour;
}

void PreviewManager::set_host_visible(bool host_visible) {
    {
        std::lock_guard lock(mutex_);
        if (state_.host_visible == host_visible) return;
        state_.host_visible = host_visible;
    }
    wake_.notify_all();
}

bool PreviewManager::visible() const {
    std::lock_guard lock(mutex_);
    return state_.visible;
}

QImage PreviewManager::frame() const {
    std::lock_guard lock(mutex_);
    if (without_opengl_) {
        // The still picture instead of the live one: the thumbnail, or the
        // plain modes' own colour.
        if (state_.mode == "static_color") {
            QImage plain(width_, height_, QImage::Format_RGB32);
            plain.fill(state_.colour);
            return plain;
        }
        if (is_plain_mode(state_.mode)) {
            QImage plain(width_, height_, QImage::Format_RGB32);
            plain.fill(Qt::black);
            return plain;
        }
        return effect_thumbnail(state_.mode, QSize(width_, height_));
    }
    return frame_;
}

int PreviewManager::fade_alpha() const {
    std::lock_guard lock(mutex_);
    if (without_opengl_) return state_.visible ? 255 : 0;
    return alpha_;
}

std::string PreviewManager::context_kind() const {
    std::lock_guard lock(mutex_);
    return context_kind_;
}

double PreviewManager::effect_time() const {
    std::lock_guard lock(mutex_);
    return effect_time_;
}

void PreviewManager::publish(const QImage* image, int alpha, double time) {
    {
        std::lock_guard lock(mutex_);
        if (image != nullptr) frame_ = *image;
        alpha_ = alpha;
        effect_time_ = time;
    }
    // One queued notice at a time: a busy user-interface thread gets the
    // latest picture, not a backlog.
    if (!notify_pending_.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                notify_pending_ = false;
                emit frame_ready();
            },
            Qt::QueuedConnection);
    }
}

void PreviewManager::loop() {
    PreviewContext context(surface_.get());
    if (!context.ok()) {
        // The thumbnail stands in; `running` stays set so later shows start
        // no thread until the owner replaces the manager. One line per run
        // of the application, however many previews find no OpenGL.
        static std::atomic<bool> said{false};
        if (!said.exchange(true))
            say("Preview render error: no OpenGL 3.3 context (" + context.error() +
                "); previews show thumbnails");
        without_opengl_ = true;
        publish(nullptr, 255, 0.0);
        return;
    }
    {
        static std::atomic<bool> said{false};
        if (!said.exchange(true))
            platform::log_info("Previews draw with OpenGL through the " + context.kind() + ": " +
                               context.renderer());
        std::lock_guard lock(mutex_);
        context_kind_ = context.kind();
    }
    gl::ShaderRenderer renderer(width_, height_);
    std::optional<gl::RenderTarget> target;
    target.emplace(width_, height_);
    renderer.output_framebuffer = target->framebuffer();
    renderer.load_picture = load_picture_with_qt;
    renderer.init_gl();

    std::optional<std::string> loaded_mode;
    std::uint64_t loaded_serial = 0;
    int alpha = 0;
    bool shown = false;
    QImage picture(width_, height_, QImage::Format_RGBA8888);
    picture.fill(Qt::black);
    const auto frame_time = std::chrono::microseconds(1'000'000 / FPS);
    auto last = Clock::now();

    while (running_) {
        State now;
        {
            std::unique_lock lock(mutex_);
            // Nothing to show and nothing fading: sleep until told otherwise.
            const auto idle = [&] { return !state_.visible && !(shown && state_.host_visible); };
            const auto hidden_host = [&] { return !state_.host_visible; };
            if (running_ && (idle() || hidden_host())) {
                if (hidden_host()) {
                    // An unseen host needs no fade-out; it fades in when seen again.
                    alpha = alpha_ = 0;
                    shown = false;
                }
                wake_.wait(lock, [&] {
                    return !running_ || (state_.host_visible && (state_.visible || shown));
                });
                last = Clock::now() - frame_time;
            }
            if (!running_) break;
            now = state_;
        }
        const auto started = Clock::now();
        const double dt = std::chrono::duration<double>(started - last).count();
        last = started;
        try {
            if (now.visible) {
                alpha = fade_in_step(alpha);
                std::optional<std::filesystem::path> path;
                if (!is_plain_mode(now.mode))
                    path = get_shader_path(now.mode, custom_shader_dir_path());
                if (path) {
                    if (loaded_mode != now.mode || loaded_serial != now.reload_serial) {
                        if (renderer.load_shader(*path)) {
                            loaded_mode = now.mode;
                            loaded_serial = now.reload_serial;
                        } else {
                            loaded_mode.reset();
                        }
                    }
                } else {
                    loaded_mode.reset();
                }
                target->bind();
                if (path && loaded_mode) {
                    renderer.palette = now.palette;
                    renderer.audio_data = now.audio;
                    renderer.audio_react_strength = static_cast<float>(now.strength);
                    renderer.speed = static_cast<float>(now.speed);
                    renderer.render(std::min(dt, 0.25));
                } else {
                    if (now.mode == "static_color")
                        glClearColor(now.colour.red() / 255.f, now.colour.green() / 255.f,
                                     now.colour.blue() / 255.f, 1.f);
                    else
                        glClearColor(0, 0, 0, 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                const std::vector<std::uint8_t> pixels = target->read_rgba();
                std::memcpy(picture.bits(), pixels.data(),
                            std::min<size_t>(pixels.size(), picture.sizeInBytes()));
                shown = true;
                ++frames_drawn_;
                publish(&picture, alpha, renderer.time());
            } else if (shown) {
                alpha = fade_out_step(alpha);
                if (alpha == 0) shown = false;
                publish(nullptr, alpha, renderer.time());
            }
        } catch (const std::exception& e) {
            say(std::string("Preview render error: ") + e.what());
        }
        // At most FPS frames a second.
        std::unique_lock lock(mutex_);
        wake_.wait_until(lock, started + frame_time, [&] { return !running_.load(); });
    }
    renderer.cleanup();
    target.reset();
}

}  // namespace orbalune::ui
