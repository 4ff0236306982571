#include <windows.h>

#include <new>

#include "platform/control_block.h"
#include "platform/win32/file_mapping_win32.h"

namespace orbalune::platform {
namespace {
constexpr DWORD BYTES = sizeof(ControlBlock::Layout);
}

std::unique_ptr<ControlBlock> ControlBlock::create(const std::string& name, float opacity) {
    const auto mapping = create_file_mapping(name, BYTES);
    if (!mapping) return nullptr;
    std::unique_ptr<ControlBlock> block(new ControlBlock());
    block->name_ = name;
    block->owner_ = true;
    block->handle_ = mapping->handle;
    block->layout_ = new (mapping->memory) Layout{};
    block->layout_->opacity.store(opacity);
    return block;
}

std::unique_ptr<ControlBlock> ControlBlock::open(const std::string& name) {
    const auto mapping = open_file_mapping(name, BYTES);
    if (!mapping) return nullptr;
    std::unique_ptr<ControlBlock> block(new ControlBlock());
    block->name_ = name;
    block->handle_ = mapping->handle;
    block->layout_ = static_cast<Layout*>(mapping->memory);
    return block;
}

ControlBlock::~ControlBlock() {
    if (layout_ != nullptr) UnmapViewOfFile(layout_);
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace orbalune::platform
