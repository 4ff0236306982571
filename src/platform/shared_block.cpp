// Entry access to a shared block, the same on every system: one entry at a
// time, without a lock.
#include "platform/shared_block.h"

namespace orbalune::platform {

float SharedBlock::read(int index) const {
    if (index < 0 || index >= SIZE) return 0.0f;
    return values_[index].load(std::memory_order_relaxed);
}

void SharedBlock::write(int index, float value) {
    if (index < 0 || index >= SIZE) return;
    values_[index].store(value, std::memory_order_relaxed);
}

}  // namespace orbalune::platform
