// UTF-8 <-> UTF-16 conversion for Win32 calls.
#pragma once

#include <string>

namespace orbalune::platform {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

}  // namespace orbalune::platform
