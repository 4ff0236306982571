// The audio post pass: zoom, ripple, shake and colour split of the picture.
#pragma once

#include <string_view>

namespace orbalune {

extern const std::string_view POST_VERTEX_SHADER;
extern const std::string_view POST_FRAGMENT_SHADER;

}  // namespace orbalune
