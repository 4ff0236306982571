// Four 32-bit floats shared between processes by name (POSIX shared memory
// on Linux, a named file mapping on Windows), read and written one entry at a
// time without a lock.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace orbalune::platform {

class SharedBlock {
public:
    static constexpr int SIZE = 4;

    // Creates a new zeroed block under `name` (removed again by the creator's
    // destructor). Returns null when the system refuses.
    static std::unique_ptr<SharedBlock> create(const std::string& name);
    // Maps an existing block; null when there is none of that name.
    static std::unique_ptr<SharedBlock> open(const std::string& name);
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    const std::string& name() const { return name_; }
    float read(int index) const;
    void write(int index, float value);

private:
    SharedBlock() = default;
    std::string name_;
    std::atomic<float>* values_ = nullptr;
    bool owner_ = false;
    void* handle_ = nullptr;  // the Windows mapping handle
};

// A name unique to this process and purpose, valid for both systems:
// orbalune_<purpose>_<creator's process id>_<random number>.
std::string unique_block_name(const std::string& purpose);

// The creator's process id in a name made by unique_block_name; nothing for
// any other name.
std::optional<long> block_creator(const std::string& name);

// Removes the blocks (shared and control blocks alike) whose creator no
// longer runs: a process killed before its destructors ran leaves them
// behind. A block of a running process is never touched. Linux: the
// orbalune_* entries of /dev/shm. Windows: nothing (a mapping ends with its
// last handle). Returns how many were removed.
int remove_stale_blocks();

}  // namespace orbalune::platform
