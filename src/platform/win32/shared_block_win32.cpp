#include <windows.h>

#include <atomic>
#include <random>

#include "platform/shared_block.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {
constexpr DWORD BYTES = sizeof(std::atomic<float>) * SharedBlock::SIZE;
}

std::unique_ptr<SharedBlock> SharedBlock::create(const std::string& name) {
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, BYTES,
                                        widen(name).c_str());
    if (mapping == nullptr) return nullptr;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return nullptr;
    }
    void* memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, BYTES);
    if (memory == nullptr) {
        CloseHandle(mapping);
        return nullptr;
    }
    std::unique_ptr<SharedBlock> block(new SharedBlock());
    block->name_ = name;
    block->owner_ = true;
    block->handle_ = mapping;
    block->values_ = static_cast<std::atomic<float>*>(memory);
    for (int i = 0; i < SIZE; ++i) new (&block->values_[i]) std::atomic<float>(0.0f);
    return block;
}

std::unique_ptr<SharedBlock> SharedBlock::open(const std::string& name) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, widen(name).c_str());
    if (mapping == nullptr) return nullptr;
    void* memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, BYTES);
    if (memory == nullptr) {
        CloseHandle(mapping);
        return nullptr;
    }
    std::unique_ptr<SharedBlock> block(new SharedBlock());
    block->name_ = name;
    block->handle_ = mapping;
    block->values_ = static_cast<std::atomic<float>*>(memory);
    return block;
}

SharedBlock::~SharedBlock() {
    if (values_ != nullptr) UnmapViewOfFile(values_);
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

std::string unique_block_name(const std::string& purpose) {
    std::random_device rd;
    return "Local\\orbalune_" + purpose + "_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(rd());
}

}  // namespace orbalune::platform
