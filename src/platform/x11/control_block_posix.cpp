#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/control_block.h"

namespace orbalune::platform {
namespace {
constexpr size_t BYTES = sizeof(ControlBlock::Layout);

void* map(int fd) {
    void* memory = ::mmap(nullptr, BYTES, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}
}  // namespace

std::unique_ptr<ControlBlock> ControlBlock::create(const std::string& name, float opacity) {
    const std::string path = "/" + name;
    const int fd = ::shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return nullptr;
    void* memory = ::ftruncate(fd, BYTES) == 0 ? map(fd) : nullptr;
    ::close(fd);
    if (memory == nullptr) {
        ::shm_unlink(path.c_str());
        return nullptr;
    }
    std::unique_ptr<ControlBlock> block(new ControlBlock());
    block->name_ = name;
    block->owner_ = true;
    block->layout_ = new (memory) Layout{};
    block->layout_->opacity.store(opacity);
    return block;
}

std::unique_ptr<ControlBlock> ControlBlock::open(const std::string& name) {
    const std::string path = "/" + name;
    const int fd = ::shm_open(path.c_str(), O_RDWR, 0);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* memory = ::fstat(fd, &info) == 0 && static_cast<size_t>(info.st_size) >= BYTES ? map(fd) : nullptr;
    ::close(fd);
    if (memory == nullptr) return nullptr;
    std::unique_ptr<ControlBlock> block(new ControlBlock());
    block->name_ = name;
    block->layout_ = static_cast<Layout*>(memory);
    return block;
}

ControlBlock::~ControlBlock() {
    if (layout_ != nullptr) ::munmap(layout_, BYTES);
    if (owner_) ::shm_unlink(("/" + name_).c_str());
}

}  // namespace orbalune::platform
