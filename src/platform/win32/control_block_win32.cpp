#include <windows.h>

#include <new>

#include "platform/control_block.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {
constexpr DWORD BYTES = sizeof(ControlBlock::Layout);
}

std::unique_ptr<ControlBlock> ControlBlock::create(const std::string& name, float opacity) {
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
    std::unique_ptr<ControlBlock> block(new ControlBlock());
    block->name_ = name;
    block->owner_ = true;
    block->handle_ = mapping;
    block->layout_ = new (memory) Layout{};
    block->layout_->opacity.store(opacity);
    return block;
}

std::unique_ptr<ControlBlock> ControlBlock::open(const std::string& name) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, widen(name).c_str());
    if (mapping == nullptr) return nullptr;
    void* memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, BYTES);
    if (memory == nullptr) {
        CloseHandle(mapping);
        return nullptr;
    }
    std::unique_ptr<ControlBlock> block(new ControlBlock());
    block->name_ = name;
    block->handle_ = mapping;
    block->layout_ = static_cast<Layout*>(memory);
    return block;
}

ControlBlock::~ControlBlock() {
    if (layout_ != nullptr) UnmapViewOfFile(layout_);
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace orbalune::platform
