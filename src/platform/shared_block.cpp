// Entry access to a shared block, the same on every system: one entry at a
// time, without a lock.
#include "platform/shared_block.h"

#include <algorithm>
#include <cctype>

namespace orbalune::platform {

float SharedBlock::read(int index) const {
    if (index < 0 || index >= SIZE) return 0.0f;
    return values_[index].load(std::memory_order_relaxed);
}

void SharedBlock::write(int index, float value) {
    if (index < 0 || index >= SIZE) return;
    values_[index].store(value, std::memory_order_relaxed);
}

std::optional<long> block_creator(const std::string& name) {
    // Windows names carry a session prefix ("Local\\").
    const std::string mark = "orbalune_";
    const size_t start = name.find(mark);
    if (start == std::string::npos || (start != 0 && name[start - 1] != '\\')) return std::nullopt;
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 18 &&
               std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    const size_t last = name.rfind('_');
    if (last == std::string::npos || last < start + mark.size()) return std::nullopt;
    const size_t before = name.rfind('_', last - 1);
    if (before == std::string::npos || before < start + mark.size()) return std::nullopt;
    const std::string pid = name.substr(before + 1, last - before - 1);
    if (!digits(pid) || !digits(name.substr(last + 1))) return std::nullopt;
    const long id = std::stol(pid);
    if (id <= 0) return std::nullopt;
    return id;
}

}  // namespace orbalune::platform
