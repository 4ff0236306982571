#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "platform/shared_block.h"

namespace orbalune::platform {
namespace {
constexpr size_t BYTES = sizeof(std::atomic<float>) * SharedBlock::SIZE;
static_assert(std::atomic<float>::is_always_lock_free);
}  // namespace

std::unique_ptr<SharedBlock> SharedBlock::create(const std::string& name) {
    const std::string path = "/" + name;
    const int fd = ::shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return nullptr;
    if (::ftruncate(fd, BYTES) != 0) {
        ::close(fd);
        ::shm_unlink(path.c_str());
        return nullptr;
    }
    void* memory = ::mmap(nullptr, BYTES, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (memory == MAP_FAILED) {
        ::shm_unlink(path.c_str());
        return nullptr;
    }
    std::unique_ptr<SharedBlock> block(new SharedBlock());
    block->name_ = name;
    block->owner_ = true;
    block->values_ = static_cast<std::atomic<float>*>(memory);
    for (int i = 0; i < SIZE; ++i) new (&block->values_[i]) std::atomic<float>(0.0f);
    return block;
}

std::unique_ptr<SharedBlock> SharedBlock::open(const std::string& name) {
    const std::string path = "/" + name;
    const int fd = ::shm_open(path.c_str(), O_RDWR, 0);
    if (fd < 0) return nullptr;
    void* memory = ::mmap(nullptr, BYTES, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (memory == MAP_FAILED) return nullptr;
    std::unique_ptr<SharedBlock> block(new SharedBlock());
    block->name_ = name;
    block->values_ = static_cast<std::atomic<float>*>(memory);
    return block;
}

SharedBlock::~SharedBlock() {
    if (values_ != nullptr) ::munmap(values_, BYTES);
    if (owner_) ::shm_unlink(("/" + name_).c_str());
}

std::string unique_block_name(const std::string& purpose) {
    std::random_device rd;
    return "orbalune_" + purpose + "_" + std::to_string(::getpid()) + "_" + std::to_string(rd());
}

int remove_stale_blocks() {
    DIR* folder = ::opendir("/dev/shm");
    if (folder == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.rfind("orbalune_", 0) != 0) continue;
        const auto creator = block_creator(name);
        if (!creator) continue;
        // EPERM: the process exists (another user's); only "no such
        // process" means the creator has gone.
        if (::kill(static_cast<pid_t>(*creator), 0) == 0 || errno != ESRCH) continue;
        if (::shm_unlink(("/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(folder);
    return removed;
}

}  // namespace orbalune::platform
