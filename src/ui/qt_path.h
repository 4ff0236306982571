// Conversions between the toolkit's strings and file-system paths that keep
// every character: through UTF-16, which both sides hold natively on Windows
// (a narrow std::string there would go through the ANSI code page and lose
// "ü" or "日本").
#pragma once

#include <QString>

#include <filesystem>

namespace orbalune::ui {

inline std::filesystem::path path_from_qstring(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

inline QString qstring_from_path(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace orbalune::ui
