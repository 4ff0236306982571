#include "shader_graph/graph.h"

#include <algorithm>

namespace orbalune::shader_graph {

ParamMap::ParamMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) set(entry.first, entry.second);
}

const ParamValue* ParamMap::find(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

ParamValue* ParamMap::find(std::string_view name) {
    for (Entry& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

const double* ParamMap::number(std::string_view name) const {
    const ParamValue* value = find(name);
    return value ? std::get_if<double>(value) : nullptr;
}

const std::string* ParamMap::text(std::string_view name) const {
    const ParamValue* value = find(name);
    return value ? std::get_if<std::string>(value) : nullptr;
}

void ParamMap::set(std::string name, ParamValue value) {
    if (ParamValue* existing = find(name)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

bool ParamMap::erase(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.first == name; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

}  // namespace orbalune::shader_graph
