// The peak meter on PulseAudio (or PipeWire's Pulse server): a record stream
// on the default sink's monitor with server-side peak detection, so each
// fragment is one peak value per channel rather than samples.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/peak_meter.h"

namespace orbalune::platform {
namespace {
using Clock = std::chrono::steady_clock;
constexpr auto CONNECT_LIMIT = std::chrono::seconds(3);
constexpr int HOLD_EMPTY_READS = 3;  // data arrives in bursts
constexpr uint32_t PEAKS_PER_SECOND = 60;
constexpr uint8_t CHANNELS = 2;  // one-sided sound must not be averaged down

// One connection to the server; everything but the constructor and the
// destructor runs with the main loop locked.
struct Connection {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::string default_sink;
    float pending_peak = 0.0f;
    bool has_pending = false;
    bool broken = false;        // the server went away or the stream died
    bool sink_changed = false;  // the default playback device changed

    ~Connection() {
        if (!loop) return;
        pa_threaded_mainloop_lock(loop);
        drop_stream();
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    void drop_stream() {
        if (!stream) return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    static void on_context_state(pa_context* c, void* self) {
        auto* me = static_cast<Connection*>(self);
        const auto state = pa_context_get_state(c);
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) me->broken = true;
        pa_threaded_mainloop_signal(me->loop, 0);
    }

    static void on_stream_state(pa_stream* s, void* self) {
        auto* me = static_cast<Connection*>(self);
        const auto state = pa_stream_get_state(s);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) me->broken = true;
        pa_threaded_mainloop_signal(me->loop, 0);
    }

    static void on_read(pa_stream* s, size_t, void* self) {
        auto* me = static_cast<Connection*>(self);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(s) > 0) {
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0) return;
            if (data) {
                const auto* values = static_cast<const float*>(data);
                for (size_t i = 0; i < bytes / sizeof(float); ++i)
                    me->pending_peak = std::max(me->pending_peak, std::fabs(values[i]));
                me->has_pending = true;
            }
            pa_stream_drop(s);
        }
    }

    static void on_server_info(pa_context*, const pa_server_info* info, void* self) {
        auto* me = static_cast<Connection*>(self);
        if (!info) return;
        const std::string name = info->default_sink_name ? info->default_sink_name : "";
        if (!me->default_sink.empty() && name != me->default_sink) me->sink_changed = true;
        me->default_sink = name;
    }

    static void on_event(pa_context* c, pa_subscription_event_type_t type, uint32_t, void* self) {
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SERVER) return;
        if (pa_operation* op = pa_context_get_server_info(c, on_server_info, self))
            pa_operation_unref(op);
    }

    // Waits with the loop locked until `done` holds; false on the time limit.
    template <class F>
    bool wait_for(F done) {
        const auto deadline = Clock::now() + CONNECT_LIMIT;
        while (!done()) {
            if (Clock::now() >= deadline) return false;
            pa_threaded_mainloop_unlock(loop);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            pa_threaded_mainloop_lock(loop);
        }
        return true;
    }

    // Opens a record stream on whatever sink is the default now.
    void open_stream() {
        pa_sample_spec format{PA_SAMPLE_FLOAT32NE, PEAKS_PER_SECOND, CHANNELS};
        stream = pa_stream_new(context, "Orbalune peak meter", &format, nullptr);
        if (!stream) throw std::runtime_error("pa_stream_new failed");
        pa_stream_set_state_callback(stream, on_stream_state, this);
        pa_stream_set_read_callback(stream, on_read, this);
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = sizeof(float) * CHANNELS;
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_PEAK_DETECT | PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND);
        if (pa_stream_connect_record(stream, "@DEFAULT_MONITOR@", &attr, flags) < 0)
            throw std::runtime_error(std::string("record stream: ") +
                                     pa_strerror(pa_context_errno(context)));
    }

    void connect() {
        loop = pa_threaded_mainloop_new();
        if (!loop) throw std::runtime_error("pa_threaded_mainloop_new failed");
        if (pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
            throw std::runtime_error("pa_threaded_mainloop_start failed");
        }
        pa_threaded_mainloop_lock(loop);
        try {
            connect_locked();
        } catch (...) {
            pa_threaded_mainloop_unlock(loop);
            throw;
        }
        pa_threaded_mainloop_unlock(loop);
    }

    void connect_locked() {
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Orbalune");
        if (!context) throw std::runtime_error("pa_context_new failed");
        pa_context_set_state_callback(context, on_context_state, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            throw std::runtime_error(std::string("no audio server: ") +
                                     pa_strerror(pa_context_errno(context)));
        const bool settled = wait_for([&] {
            const auto s = pa_context_get_state(context);
            return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
        });
        if (!settled || pa_context_get_state(context) != PA_CONTEXT_READY)
            throw std::runtime_error(std::string("no audio server: ") +
                                     pa_strerror(pa_context_errno(context)));
        pa_context_set_subscribe_callback(context, on_event, this);
        if (pa_operation* op = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr))
            pa_operation_unref(op);
        if (pa_operation* op = pa_context_get_server_info(context, on_server_info, this))
            pa_operation_unref(op);
        open_stream();
        const bool ready = wait_for([&] {
            const auto s = pa_stream_get_state(stream);
            return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
        });
        if (!ready || pa_stream_get_state(stream) != PA_STREAM_READY)
            throw std::runtime_error(std::string("no playback device to meter: ") +
                                     pa_strerror(pa_context_errno(context)));
        broken = false;
    }
};

class PulsePeakMeter : public PeakMeter {
public:
    // A failed open keeps the previous connection.
    void open() override {
        auto fresh = std::make_unique<Connection>();
        fresh->connect();
        connection_ = std::move(fresh);
        last_peak_ = 0.0f;
        empty_reads_ = 0;
    }

    std::optional<float> read_peak() override {
        if (!connection_) return std::nullopt;
        Connection& c = *connection_;
        pa_threaded_mainloop_lock(c.loop);
        if (c.broken) {
            pa_threaded_mainloop_unlock(c.loop);
            return std::nullopt;
        }
        if (c.sink_changed) {
            // Follow the new default device: @DEFAULT_MONITOR@ is resolved
            // when the stream connects.
            c.sink_changed = false;
            c.drop_stream();
            try {
                c.open_stream();
            } catch (const std::exception&) {
                c.broken = true;
            }
        }
        float peak;
        if (c.has_pending) {
            peak = std::min(c.pending_peak, 1.0f);
            c.pending_peak = 0.0f;
            c.has_pending = false;
            last_peak_ = peak;
            empty_reads_ = 0;
        } else {
            peak = ++empty_reads_ <= HOLD_EMPTY_READS ? last_peak_ : 0.0f;
        }
        pa_threaded_mainloop_unlock(c.loop);
        return peak;
    }

private:
    std::unique_ptr<Connection> connection_;
    float last_peak_ = 0.0f;
    int empty_reads_ = 0;
};

}  // namespace

std::unique_ptr<PeakMeter> make_peak_meter() { return std::make_unique<PulsePeakMeter>(); }

}  // namespace orbalune::platform
