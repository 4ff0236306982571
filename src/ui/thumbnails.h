// Effect thumbnails: the picture in the resource folder's assets/previews,
// centre-cropped to the asked size, or a gradient by the effect's category
// when it is missing. A user effect's picture is its rendered thumbnail, if any. Kept for the life of the application by id and size.
#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>
#include <string>

namespace orbalune::ui {

QImage effect_thumbnail(const std::string& mode_id, QSize size);
// Where a user effect's thumbnail is kept (rendered at its import):
// "thumbnails/<id>.png" in the user shader folder.
std::filesystem::path user_thumbnail_path(const std::string& mode_id);
QImage placeholder_thumbnail(const std::string& mode_id, QSize size);
// Forgets every kept thumbnail, so the next requests read the files again
// (benchmarks of a cold start).
void forget_thumbnails();

}  // namespace orbalune::ui
