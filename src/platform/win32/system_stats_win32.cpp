// System figures on Windows: CPU from GetSystemTimes, memory from
// GlobalMemoryStatusEx, the GPU temperature from the hardware monitor's WMI
// namespace (one connection, kept). Windows offers no CPU temperature
// sensors without such a program, so that list is empty.
#include <winsock2.h>
#include <windows.h>
// ws2ipdef.h first: the interface table of netioapi.h depends on it.
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>
#include <oleauto.h>
#include <wbemidl.h>

#include <string>

#include "platform/system_stats.h"

namespace orbalune::platform {
namespace {

std::uint64_t ticks(const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

template <class T>
void release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

HRESULT set_blanket(IUnknown* proxy) {
    return CoSetProxyBlanket(proxy, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                             RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
}

std::wstring text_property(IWbemClassObject* object, const wchar_t* name) {
    VARIANT v;
    VariantInit(&v);
    std::wstring out;
    if (SUCCEEDED(object->Get(name, 0, &v, nullptr, nullptr)) && v.vt == VT_BSTR && v.bstrVal)
        out = v.bstrVal;
    VariantClear(&v);
    return out;
}

double number_property(IWbemClassObject* object, const wchar_t* name) {
    VARIANT v;
    VariantInit(&v);
    double out = -1.0;
    if (SUCCEEDED(object->Get(name, 0, &v, nullptr, nullptr))) {
        if (v.vt == VT_R4) out = v.fltVal;
        if (v.vt == VT_R8) out = v.dblVal;
    }
    VariantClear(&v);
    return out;
}

class WindowsSystemStats : public SystemStats {
public:
    WindowsSystemStats() { com_ready_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)); }
    ~WindowsSystemStats() override {
        release(services_);
        release(locator_);
        if (com_ready_) CoUninitialize();
    }

    bool available() override {
        FILETIME idle, kernel, user;
        return GetSystemTimes(&idle, &kernel, &user) != 0;
    }

    // Kernel time includes idle time.
    std::optional<double> cpu_percent() override {
        FILETIME idle, kernel, user;
        if (!GetSystemTimes(&idle, &kernel, &user)) return std::nullopt;
        const CpuTimes now{ticks(idle), ticks(kernel) + ticks(user)};
        const CpuTimes before = previous_;
        previous_ = now;
        return cpu_busy_percent(before, now);
    }

    std::optional<double> memory_percent() override {
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof status;
        if (!GlobalMemoryStatusEx(&status) || status.ullTotalPhys == 0) return std::nullopt;
        return static_cast<double>(status.ullTotalPhys - status.ullAvailPhys) /
               static_cast<double>(status.ullTotalPhys) * 100.0;
    }

    std::vector<std::vector<double>> temperature_sensors() override { return {}; }

    // Summed octet counters of the hardware interfaces. The table also lists
    // each adapter's filter and miniport layers (QoS, WFP, virtual switches)
    // with the same traffic, which would count it two to four times.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> network_totals() override {
        MIB_IF_TABLE2* table = nullptr;
        if (GetIfTable2(&table) != NO_ERROR || table == nullptr) return std::nullopt;
        std::uint64_t received = 0, sent = 0;
        for (ULONG i = 0; i < table->NumEntries; ++i) {
            const MIB_IF_ROW2& row = table->Table[i];
            if (row.Type == IF_TYPE_SOFTWARE_LOOPBACK) continue;
            if (!row.InterfaceAndOperStatusFlags.HardwareInterface ||
                row.InterfaceAndOperStatusFlags.FilterInterface)
                continue;
            received += row.InOctets;
            sent += row.OutOctets;
        }
        FreeMibTable(table);
        return std::make_pair(received, sent);
    }

    // The first sensor of type "Temperature" whose name contains "GPU". The
    // connection to the namespace is made once and kept; a query that fails
    // drops it, and the next reading connects again.
    double wmi_gpu_temperature() override {
        IWbemServices* services = connected_services();
        if (services == nullptr) return -1.0;
        IEnumWbemClassObject* sensors = nullptr;
        double result = -1.0;
        BSTR language = SysAllocString(L"WQL");
        BSTR query = SysAllocString(L"SELECT * FROM Sensor");
        // The enumerator is a proxy of its own and needs the same security
        // blanket as the services, or its calls may be refused.
        const bool queried =
            language && query &&
            SUCCEEDED(services->ExecQuery(language, query,
                                          WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                          nullptr, &sensors)) &&
            SUCCEEDED(set_blanket(sensors));
        if (queried) {
            while (result < 0) {
                IWbemClassObject* sensor = nullptr;
                ULONG got = 0;
                // WBEM_S_FALSE and WBEM_S_TIMEDOUT succeed with nothing.
                const HRESULT next = sensors->Next(3000, 1, &sensor, &got);
                if (FAILED(next) || got == 0 || sensor == nullptr) break;
                if (text_property(sensor, L"SensorType") == L"Temperature" &&
                    text_property(sensor, L"Name").find(L"GPU") != std::wstring::npos)
                    result = number_property(sensor, L"Value");
                release(sensor);
            }
        } else {
            release(services_);  // the hardware monitor may have restarted
        }
        release(sensors);
        SysFreeString(language);
        SysFreeString(query);
        return result;
    }

private:
    // The hardware monitor's namespace, connected at the first use:
    // LibreHardwareMonitor's, else that of OpenHardwareMonitor it grew out
    // of (the same Sensor class in both).
    IWbemServices* connected_services() {
        if (services_ != nullptr) return services_;
        if (locator_ == nullptr &&
            FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWbemLocator, reinterpret_cast<void**>(&locator_))))
            return nullptr;
        for (const wchar_t* name : {L"root\\LibreHardwareMonitor", L"root\\OpenHardwareMonitor"}) {
            BSTR space = SysAllocString(name);
            IWbemServices* services = nullptr;
            if (space &&
                SUCCEEDED(locator_->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                                  &services)) &&
                SUCCEEDED(set_blanket(services)))
                services_ = services;
            else
                release(services);
            SysFreeString(space);
            if (services_ != nullptr) break;
        }
        return services_;
    }

    bool com_ready_ = false;
    CpuTimes previous_;
    IWbemLocator* locator_ = nullptr;
    IWbemServices* services_ = nullptr;
};

}  // namespace

std::unique_ptr<SystemStats> make_system_stats() { return std::make_unique<WindowsSystemStats>(); }

}  // namespace orbalune::platform
