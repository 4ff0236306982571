// The peak meter of the default playback device through Core Audio:
// IMMDeviceEnumerator -> default render endpoint -> IAudioMeterInformation.
// The endpoint's id is kept, so a change of the default device is noticed by
// comparing it with the default endpoint's id (every 2 s, by the caller).
#include <windows.h>

#include <mmdeviceapi.h>
#include <endpointvolume.h>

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
IMMDevice* default_device(ERole role) {
    IMMDeviceEnumerator* enumerator = nullptr;
    HRESULT hr = CoCreateInstance(MM_DEVICE_ENUMERATOR, nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&enumerator));
    if (FAILED(hr)) throw std::runtime_error(hresult_text("CoCreateInstance(MMDeviceEnumerator)", hr));
    IMMDevice* device = nullptr;
    hr = enumerator->GetDefaultAudioEndpoint(eRender, role, &device);
    release(enumerator);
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

class CoreAudioPeakMeter : public PeakMeter {
public:
    CoreAudioPeakMeter() {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        com_ready_ = SUCCEEDED(hr);  // a failure here is not fatal
    }
    ~CoreAudioPeakMeter() override {
        release(meter_);
        if (com_ready_) CoUninitialize();
    }

    // A failed open keeps the meter in use before it.
    void open() override {
        IMMDevice* device = nullptr;
        try {
            device = default_device(eMultimedia);
        } catch (const std::exception& first) {
            // Asked once more, for the default speakers as a console device.
            try {
                device = default_device(eConsole);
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
    }

    // The default endpoint now against the one metered. No default device
    // any more counts as a change too (the reopen then fails and the reads
    // of the old meter tell the rest).
    bool default_device_changed() override {
        if (!meter_) return false;
        IMMDevice* device = nullptr;
        try {
            device = default_device(eMultimedia);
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
    IAudioMeterInformation* meter_ = nullptr;
    std::wstring device_id_;  // the endpoint the meter belongs to
};

}  // namespace

std::unique_ptr<PeakMeter> make_peak_meter() { return std::make_unique<CoreAudioPeakMeter>(); }

}  // namespace orbalune::platform
