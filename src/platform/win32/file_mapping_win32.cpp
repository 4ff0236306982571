#include "platform/win32/file_mapping_win32.h"

#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

std::optional<FileMapping> mapped(HANDLE mapping, DWORD bytes) {
    void* memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, bytes);
    if (memory == nullptr) {
        CloseHandle(mapping);
        return std::nullopt;
    }
    return FileMapping{mapping, memory};
}

}  // namespace

std::optional<FileMapping> create_file_mapping(const std::string& name, DWORD bytes) {
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes,
                                        widen(name).c_str());
    if (mapping == nullptr) return std::nullopt;
    // A block of that name already exists: it is someone else's.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return std::nullopt;
    }
    return mapped(mapping, bytes);
}

std::optional<FileMapping> open_file_mapping(const std::string& name, DWORD bytes) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, widen(name).c_str());
    if (mapping == nullptr) return std::nullopt;
    return mapped(mapping, bytes);
}

}  // namespace orbalune::platform
