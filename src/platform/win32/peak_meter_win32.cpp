// The peak meter of the default playback device through Core Audio:
// IMMDeviceEnumerator -> default render endpoint -> IAudioMeterInformation,
// on a multithreaded apartment (the capture thread has no message loop). One
// enumerator lives as long as the meter; the system tells a change of the
// default device (IMMNotificationClient), so the caller's check every 2 s
// reads a flag. Where the notification cannot be registered, the check
// compares the default endpoint's id with the metered one instead.
#include <windows.h>

#include <mmdeviceapi.h>
#include <endpointvolume.h>

#include <atomic>
#include <mutex>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/peak_meter.h"

#if defined(__MINGW32__)
// mingw-w64's endpointvolume.h only forward-declares the meter interface.
MIDL_INTERFACE("c02216f6-8c67-4b5b-9d00-d008e73e0064")
IAudioMeterInformation : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetPeakValue(float* peak) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMeteringChannelCount(UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelsPeakValues(UINT32 count, float* peaks) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryHardwareSupport(DWORD* mask) = 0;
};
__CRT_UUID_DECL(IAudioMeterInformation, 0xc02216f6, 0x8c67, 0x4b5b, 0x9d, 0x00, 0xd0, 0x08, 0xe7,
                0x3e, 0x00, 0x64)
#endif

namespace orbalune::platform {
namespace {

// CLSID_MMDeviceEnumerator, spelled out so no GUID library is needed.
constexpr GUID MM_DEVICE_ENUMERATOR = {
    0xbcde0395, 0xe52f, 0x467c, {0x8e, 0x3d, 0xc4, 0x57, 0x92, 0x91, 0x69, 0x2e}};

std::string hresult_text(const char* what, HRESULT hr) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(hr));
    return std::string(what) + " failed: HRESULT " + code;
}

template <class T>
void release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The default render endpoint for `role`; throws with the failing step.
IMMDevice* default_device(IMMDeviceEnumerator* enumerator, ERole role) {
    IMMDevice* device = nullptr;
    const HRESULT hr = enumerator->GetDefaultAudioEndpoint(eRender, role, &device);
    if (FAILED(hr) || !device) throw std::runtime_error(hresult_text("GetDefaultAudioEndpoint", hr));
    return device;
}

// The endpoint id of `device` ("" when it cannot be read).
std::wstring device_id(IMMDevice* device) {
    LPWSTR id = nullptr;
    std::wstring out;
    if (SUCCEEDED(device->GetId(&id)) && id != nullptr) out = id;
    CoTaskMemFree(id);
    return out;
}

// Raises a flag when the default playback device changes (or stops being
// there, or the metered one leaves the active state). Called on the audio
// service's own threads.
class DefaultDeviceWatch final : public IMMNotificationClient {
public:
    std::atomic<bool> changed{false};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IMMNotificationClient)) {
            *out = static_cast<IMMNotificationClient*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) override {
        if (flow == eRender && (role == eMultimedia || role == eConsole)) changed = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR id, DWORD state) override {
        if (state != DEVICE_STATE_ACTIVE && id != nullptr && is_metered(id)) changed = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR id) override {
        if (id != nullptr && is_metered(id)) changed = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override { return S_OK; }

    void set_metered(const std::wstring& id) {
        std::lock_guard<std::mutex> guard(mutex_);
        metered_ = id;
    }

private:
    bool is_metered(LPCWSTR id) {
        std::lock_guard<std::mutex> guard(mutex_);
        return metered_ == id;
    }

    std::atomic<ULONG> references_{1};
    std::mutex mutex_;
    std::wstring metered_;
};

class CoreAudioPeakMeter : public PeakMeter {
public:
    CoreAudioPeakMeter() {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        com_ready_ = SUCCEEDED(hr);  // a failure here is not fatal
    }
    ~CoreAudioPeakMeter() override {
        release(meter_);
        if (watch_ != nullptr) {
            enumerator_->UnregisterEndpointNotificationCallback(watch_);
            watch_->Release();
        }
        release(enumerator_);
        if (com_ready_) CoUninitialize();
    }

    // A failed open keeps the meter in use before it.
    void open() override {
        if (enumerator_ == nullptr) {
            const HRESULT hr =
                CoCreateInstance(MM_DEVICE_ENUMERATOR, nullptr, CLSCTX_INPROC_SERVER,
                                 __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&enumerator_));
            if (FAILED(hr) || enumerator_ == nullptr) {
                enumerator_ = nullptr;
                throw std::runtime_error(hresult_text("CoCreateInstance(MMDeviceEnumerator)", hr));
            }
            auto* watch = new DefaultDeviceWatch();
            if (SUCCEEDED(enumerator_->RegisterEndpointNotificationCallback(watch)))
                watch_ = watch;
            else
                watch->Release();  // the id comparison stands in
        }
        // Changes from here on count against the device opened now; a failed
        // open is tried again at the next check.
        if (watch_ != nullptr) watch_->changed = false;
        try {
            open_default();
        } catch (const std::exception&) {
            if (watch_ != nullptr) watch_->changed = true;
            throw;
        }
    }

    void open_default() {
        IMMDevice* device = nullptr;
        try {
            device = default_device(enumerator_, eMultimedia);
        } catch (const std::exception& first) {
            // Asked once more, for the default speakers as a console device.
            try {
                device = default_device(enumerator_, eConsole);
            } catch (const std::exception& second) {
                throw std::runtime_error(std::string(first.what()) + "; " + second.what());
            }
        }
        const std::wstring id = device_id(device);
        IUnknown* activated = nullptr;
        HRESULT hr = device->Activate(__uuidof(IAudioMeterInformation), CLSCTX_ALL, nullptr,
                                      reinterpret_cast<void**>(&activated));
        release(device);
        if (FAILED(hr) || !activated)
            throw std::runtime_error(hresult_text("IMMDevice::Activate(IAudioMeterInformation)", hr));
        IAudioMeterInformation* meter = nullptr;
        hr = activated->QueryInterface(__uuidof(IAudioMeterInformation), reinterpret_cast<void**>(&meter));
        release(activated);
        if (FAILED(hr) || !meter)
            throw std::runtime_error(hresult_text("QueryInterface(IAudioMeterInformation)", hr));
        release(meter_);
        meter_ = meter;
        device_id_ = id;
        if (watch_ != nullptr) watch_->set_metered(id);
    }

    // Told by the system; without its notification, the default endpoint now
    // against the one metered. No default device any more counts as a change
    // too (the reopen then fails and the reads of the old meter tell the rest).
    bool default_device_changed() override {
        if (!meter_) return false;
        if (watch_ != nullptr) return watch_->changed.exchange(false);
        IMMDevice* device = nullptr;
        try {
            device = default_device(enumerator_, eMultimedia);
        } catch (const std::exception&) {
            return true;
        }
        const std::wstring id = device_id(device);
        release(device);
        return id != device_id_;
    }

    std::optional<float> read_peak() override {
        if (!meter_) return std::nullopt;
        float peak = 0.0f;
        if (FAILED(meter_->GetPeakValue(&peak))) return std::nullopt;
        return peak;
    }

private:
    bool com_ready_ = false;
    IMMDeviceEnumerator* enumerator_ = nullptr;
    DefaultDeviceWatch* watch_ = nullptr;  // registered with enumerator_
    IAudioMeterInformation* meter_ = nullptr;
    std::wstring device_id_;  // the endpoint the meter belongs to
};

}  // namespace

std::unique_ptr<PeakMeter> make_peak_meter() { return std::make_unique<CoreAudioPeakMeter>(); }

}  // namespace orbalune::platform
