// Key observer over the X RECORD extension: a record context for the key
// events of every client, enabled on its own connection by a dedicated
// thread. RECORD only copies events; the focused client gets them as ever.
// A second connection (control) creates the context and disables it at stop,
// which ends the blocking XRecordEnableContext.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/global_keys.h"
#include "platform/platform.h"

namespace orbalune::platform {
namespace {

struct SymName {
    KeySym sym;
    const char* name;
};
constexpr std::array<SymName, 54> SYM_NAMES = {{
    {XK_Control_L, "ctrl"},  {XK_Control_R, "ctrl"},     {XK_Shift_L, "shift"},
    {XK_Shift_R, "shift"},   {XK_Alt_L, "alt"},          {XK_Alt_R, "alt"},
    {XK_Meta_L, "alt"},      {XK_Meta_R, "alt"},         {XK_Super_L, "windows"},
    {XK_Super_R, "windows"}, {XK_Up, "up"},              {XK_Down, "down"},
    {XK_Left, "left"},       {XK_Right, "right"},        {XK_space, "space"},
    {XK_Return, "enter"},    {XK_KP_Enter, "enter"},     {XK_Tab, "tab"},
    {XK_ISO_Left_Tab, "tab"}, {XK_Escape, "esc"},        {XK_BackSpace, "backspace"},
    {XK_Insert, "insert"},   {XK_Delete, "delete"},      {XK_Home, "home"},
    {XK_End, "end"},         {XK_Prior, "page_up"},      {XK_Next, "page_down"},
    {XK_Caps_Lock, "caps_lock"}, {XK_Num_Lock, "num_lock"}, {XK_Scroll_Lock, "scroll_lock"},
    {XK_Print, "print_screen"}, {XK_Pause, "pause"},     {XK_Menu, "menu"},
    {XK_minus, "-"},         {XK_equal, "="},            {XK_bracketleft, "["},
    {XK_bracketright, "]"},  {XK_semicolon, ";"},        {XK_apostrophe, "'"},
    {XK_comma, ","},         {XK_period, "."},           {XK_slash, "/"},
    {XK_backslash, "\\"},    {XK_grave, "`"},            {XK_KP_Add, "num_add"},
    {XK_KP_Subtract, "num_subtract"}, {XK_KP_Multiply, "num_multiply"},
    {XK_KP_Divide, "num_divide"}, {XK_KP_Decimal, "num_decimal"}, {XK_KP_Delete, "num_decimal"},
    {XK_Hyper_L, "windows"}, {XK_Hyper_R, "windows"},    {XK_KP_Separator, "num_decimal"},
    {XK_Linefeed, "enter"},
}};

// The keypad's digit keys give their navigation meaning at level 0.
constexpr std::array<KeySym, 10> KEYPAD_DIGITS = {XK_KP_Insert, XK_KP_End,   XK_KP_Down, XK_KP_Next,
                                                  XK_KP_Left,   XK_KP_Begin, XK_KP_Right, XK_KP_Home,
                                                  XK_KP_Up,     XK_KP_Prior};

std::string name_of(KeySym sym) {
    if (sym >= XK_a && sym <= XK_z) return std::string(1, static_cast<char>('a' + (sym - XK_a)));
    if (sym >= XK_A && sym <= XK_Z) return std::string(1, static_cast<char>('a' + (sym - XK_A)));
    if (sym >= XK_0 && sym <= XK_9) return std::string(1, static_cast<char>('0' + (sym - XK_0)));
    if (sym >= XK_F1 && sym <= XK_F24) return "f" + std::to_string(sym - XK_F1 + 1);
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return "num" + std::to_string(sym - XK_KP_0);
    for (std::size_t i = 0; i < KEYPAD_DIGITS.size(); ++i)
        if (KEYPAD_DIGITS[i] == sym) return "num" + std::to_string(i);
    for (const auto& entry : SYM_NAMES)
        if (entry.sym == sym) return entry.name;
    return {};
}

class XRecordKeyObserver final : public KeyObserver {
public:
    ~XRecordKeyObserver() override { stop(); }

    bool start(std::function<void(const KeyEvent&)> on_event) override {
        stop();
        initialise();
        on_event_ = std::move(on_event);
        control_ = XOpenDisplay(nullptr);
        data_ = XOpenDisplay(nullptr);
        int major = 0, minor = 0;
        if (control_ == nullptr || data_ == nullptr || !XRecordQueryVersion(control_, &major, &minor)) {
            close_displays();
            return false;
        }
        build_key_names();
        XRecordRange* range = XRecordAllocRange();
        if (range == nullptr) {
            close_displays();
            return false;
        }
        range->device_events.first = KeyPress;
        range->device_events.last = KeyRelease;
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
        XFree(range);
        XSync(control_, False);
        if (context_ == 0) {
            close_displays();
            return false;
        }
        state_ = State::starting;
        thread_ = std::thread([this] {
            const Status ok = XRecordEnableContext(data_, context_, &XRecordKeyObserver::on_record,
                                                   reinterpret_cast<XPointer>(this));
            std::lock_guard lock(mutex_);
            state_ = ok ? State::ended : State::failed;
            state_changed_.notify_all();
        });
        // The server sends a start-of-data reply once the context is on.
        std::unique_lock lock(mutex_);
        state_changed_.wait_for(lock, std::chrono::seconds(5),
                                [&] { return state_ != State::starting; });
        if (state_ != State::recording) {
            lock.unlock();
            stop();
            return false;
        }
        return true;
    }

    void stop() override {
        if (thread_.joinable()) {
            XRecordDisableContext(control_, context_);
            XFlush(control_);
            thread_.join();
        }
        if (context_ != 0 && control_ != nullptr) {
            XRecordFreeContext(control_, context_);
            XSync(control_, False);
        }
        context_ = 0;
        close_displays();
        state_ = State::idle;
    }

private:
    enum class State { idle, starting, recording, failed, ended };

    static void on_record(XPointer self_ptr, XRecordInterceptData* data) {
        auto* self = reinterpret_cast<XRecordKeyObserver*>(self_ptr);
        if (data->category == XRecordStartOfData) {
            std::lock_guard lock(self->mutex_);
            self->state_ = State::recording;
            self->state_changed_.notify_all();
        } else if (data->category == XRecordFromServer && data->data != nullptr) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(data->data);
            const int type = bytes[0] & 0x7f;
            const unsigned keycode = bytes[1];
            if (type == KeyPress || type == KeyRelease)
                self->on_event_({self->names_[keycode], type == KeyPress, std::nullopt});
        }
        XRecordFreeData(data);
    }

    // Names of all keycodes from the keyboard mapping: the level-0 symbol,
    // or for the keypad its digit at level 1.
    void build_key_names() {
        for (auto& name : names_) name.clear();
        int min_code = 0, max_code = 0;
        XDisplayKeycodes(control_, &min_code, &max_code);
        for (int code = min_code; code <= max_code && code < 256; ++code) {
            const auto kc = static_cast<KeyCode>(code);
            const KeySym level1 = XkbKeycodeToKeysym(control_, kc, 0, 1);
            if (level1 >= XK_KP_0 && level1 <= XK_KP_9) {
                names_[static_cast<std::size_t>(code)] = name_of(level1);
                continue;
            }
            names_[static_cast<std::size_t>(code)] = name_of(XkbKeycodeToKeysym(control_, kc, 0, 0));
        }
    }

    void close_displays() {
        if (control_ != nullptr) XCloseDisplay(control_);
        if (data_ != nullptr) XCloseDisplay(data_);
        control_ = data_ = nullptr;
    }

    std::function<void(const KeyEvent&)> on_event_;
    Display* control_ = nullptr;
    Display* data_ = nullptr;
    XRecordContext context_ = 0;
    std::array<std::string, 256> names_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable state_changed_;
    State state_ = State::idle;
};

}  // namespace

std::unique_ptr<KeyObserver> make_key_observer() { return std::make_unique<XRecordKeyObserver>(); }

namespace {

// The test grab's own error handler: BadAccess on the probing connection
// means another client holds the grab; anything else goes to the handler
// that was there before.
std::atomic<Display*> g_probe_display{nullptr};
std::atomic<bool> g_probe_refused{false};
XErrorHandler g_previous_handler = nullptr;

int probe_error(Display* dpy, XErrorEvent* error) {
    if (dpy == g_probe_display.load() && error->error_code == BadAccess) {
        g_probe_refused = true;
        return 0;
    }
    return g_previous_handler ? g_previous_handler(dpy, error) : 0;
}

}  // namespace

bool combination_taken_elsewhere(unsigned modifiers, const std::string& key) {
    static std::mutex probe_mutex;  // one probe at a time: the handler is process-wide
    std::lock_guard lock(probe_mutex);
    initialise();
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return false;
    // The key whose first keysym carries the name.
    int min_code = 0, max_code = 0, per_code = 0;
    XDisplayKeycodes(dpy, &min_code, &max_code);
    KeyCode code = 0;
    if (KeySym* map = XGetKeyboardMapping(dpy, static_cast<KeyCode>(min_code), max_code - min_code + 1,
                                          &per_code)) {
        for (int c = min_code; c <= max_code && code == 0 && per_code > 0; ++c)
            if (name_of(map[(c - min_code) * per_code]) == key) code = static_cast<KeyCode>(c);
        XFree(map);
    }
    if (code == 0) {
        XCloseDisplay(dpy);
        return false;
    }
    unsigned mask = 0;
    if (modifiers & 1u) mask |= ControlMask;
    if (modifiers & 2u) mask |= ShiftMask;
    if (modifiers & 4u) mask |= Mod1Mask;
    if (modifiers & 8u) mask |= Mod4Mask;
    const Window root = DefaultRootWindow(dpy);
    XSync(dpy, False);
    g_probe_display = dpy;
    g_probe_refused = false;
    g_previous_handler = XSetErrorHandler(probe_error);
    XGrabKey(dpy, code, mask, root, False, GrabModeAsync, GrabModeAsync);
    XSync(dpy, False);
    const bool taken = g_probe_refused;
    if (!taken) XUngrabKey(dpy, code, mask, root);
    XSync(dpy, False);
    XSetErrorHandler(g_previous_handler);
    g_probe_display = nullptr;
    XCloseDisplay(dpy);
    return taken;
}

bool taken_default_hotkeys_give_way() { return true; }

}  // namespace orbalune::platform
