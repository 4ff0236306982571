#include <windows.h>

#include <atomic>
#include <random>

#include "platform/shared_block.h"
#include "platform/win32/file_mapping_win32.h"

namespace orbalune::platform {
namespace {
constexpr DWORD BYTES = sizeof(std::atomic<float>) * SharedBlock::SIZE;
}

std::unique_ptr<SharedBlock> SharedBlock::create(const std::string& name) {
    const auto mapping = create_file_mapping(name, BYTES);
    if (!mapping) return nullptr;
    std::unique_ptr<SharedBlock> block(new SharedBlock());
    block->name_ = name;
    block->owner_ = true;
    block->handle_ = mapping->handle;
    block->values_ = static_cast<std::atomic<float>*>(mapping->memory);
    for (int i = 0; i < SIZE; ++i) new (&block->values_[i]) std::atomic<float>(0.0f);
    return block;
}

std::unique_ptr<SharedBlock> SharedBlock::open(const std::string& name) {
    const auto mapping = open_file_mapping(name, BYTES);
    if (!mapping) return nullptr;
    std::unique_ptr<SharedBlock> block(new SharedBlock());
    block->name_ = name;
    block->handle_ = mapping->handle;
    block->values_ = static_cast<std::atomic<float>*>(mapping->memory);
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

int remove_stale_blocks() { return 0; }

}  // namespace orbalune::platform
