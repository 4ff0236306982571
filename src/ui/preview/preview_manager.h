// Live effect previews for the settings window.
//
// A page embeds a preview where its placeholder is:
//
//     auto* preview = new ui::PreviewSurface(QSize(480, 270), parent);  // fixed size
//     layout->addWidget(preview);
//     ui::PreviewManager& m = preview->manager();
//     m.show("aurora_drift",                 // effect id (plain modes draw their colour/black)
//            std::nullopt,                   // colour for static_color, else nothing
//            palette_record,                 // std::optional<Json>, the effect's palette or nothing
//            app.preview_audio_block(),      // audio levels (starts capture), or nullptr
//            effect_speed);                  // std::optional<double>
//     m.set_audio_react_strength(0.7);       // tuning editors write these at any time;
//     m.set_palette(new_record);             // the next frame shows the change
//     m.set_speed(1.5);
//     m.set_static_color(QColor(99, 102, 241));
//     m.force_reload();                      // same id, file rewritten: compile it again
//     m.hide();                              // fade out, thread stays for the next show
//     m.stop();                              // end at once (also done by the destructor)
//
// The surface draws nothing and its thread sleeps while the surface is hidden,
// scrolled out of its scroll area, on a hidden page or in a minimised window.
//
// The hover preview is a small frameless topmost popup beside a button:
//
//     hover_ = std::make_unique<ui::HoverPreview>();            // 220x130, on first use
//     hover_->show_beside(button, "static_color", QColor(...)); // x = right + 10, y = top - 20
//     hover_->hide_preview();                                   // fades out
//     hover_.reset();                                           // stops it (window hidden)
//
// Rendering runs on a thread of its own per manager with an OpenGL context of
// the windowing system's driver (preview_context.h); each frame is read back
// and handed to the user-interface thread, which only paints the picture.
// Without any OpenGL 3.3 context the preview shows the effect's thumbnail.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "config/settings_json.h"

class QOffscreenSurface;

namespace orbalune::platform {
class SharedBlock;
}

namespace orbalune::ui {

// The first fade-in steps from 0: 51, 91, 123, ... 255 (twelve frames).
int fade_in_step(int alpha);
// Fade-out: 45 less a frame, down to 0.
int fade_out_step(int alpha);

class PreviewManager : public QObject {
    Q_OBJECT

public:
    static constexpr int FPS = 60;

    explicit PreviewManager(int width = 220, int height = 130, QObject* parent = nullptr);
    ~PreviewManager() override;  // stops the thread
    PreviewManager(const PreviewManager&) = delete;
    PreviewManager& operator=(const PreviewManager&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Shows `mode`. The colour is kept when none is given; the palette is
    // replaced (nothing: untuned); the audio block and speed change only when
    // given. Starts the preview thread on first use.
    void show(const std::string& mode, std::optional<QColor> colour = std::nullopt,
              std::optional<Json> palette = std::nullopt,
              const platform::SharedBlock* audio = nullptr,
              std::optional<double> speed = std::nullopt);
    // Fades out; the thread waits for the next show.
    void hide();
    // Loads the current effect's file again on the next visible frame.
    void force_reload();
    // Ends the thread at once, without a fade. A stopped manager stays stopped.
    void stop();

    void set_palette(std::optional<Json> palette);
    void set_audio_data(const platform::SharedBlock* audio);
    void set_audio_react_strength(double strength);
    void set_speed(double speed);
    void set_static_color(const QColor& colour);
    // Whether the host can be seen at all; while not, nothing is drawn and
    // the thread sleeps. Hosts call this; pages need not.
    void set_host_visible(bool host_visible);

    bool running() const { return running_; }
    bool visible() const;
    // The latest frame and its opacity 0..255 (user-interface thread).
    QImage frame() const;
    int fade_alpha() const;
    // Whether the thread found no OpenGL context (the frame is then the
    // effect's thumbnail), and which kind it draws with ("" before it knows).
    bool without_opengl() const { return without_opengl_; }
    std::string context_kind() const;
    // Pictures drawn so far (fade-out steps draw none).
    std::uint64_t frames_drawn() const { return frames_drawn_; }
    // The effect time of the last drawn frame, in seconds.
    double effect_time() const;

signals:
    // A new picture or opacity is ready (queued to the manager's thread).
    void frame_ready();

private:
    struct State {
        std::string mode;
        QColor colour{99, 102, 241};
        std::optional<Json> palette;
        const platform::SharedBlock* audio = nullptr;
        double strength = 0.0;
        double speed = 1.0;
        bool visible = false;
        bool host_visible = true;
        std::uint64_t reload_serial = 0;
    };

    void loop();
    void publish(const QImage* image, int alpha, double time);

    const int width_, height_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    State state_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopped_{false};
    std::thread thread_;
    QImage frame_;
    int alpha_ = 0;
    double effect_time_ = 0.0;
    std::atomic<bool> notify_pending_{false};
    std::atomic<bool> without_opengl_{false};
    std::string context_kind_;
    // Made on the user-interface thread before the thread starts, destroyed
    // there after it ends (Qt's rule for offscreen surfaces).
    std::unique_ptr<QOffscreenSurface> surface_;
    std::atomic<std::uint64_t> frames_drawn_{0};
};

}  // namespace orbalune::ui
