// Effect thumbnails: the picture in the resource folder's assets/previews,
// centre-cropped to the asked size, or a gradient by the effect's category
// when it is missing. Kept for the life of the application by id and size.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

namespace orbalune::ui {

QImage effect_thumbnail(const std::string& mode_id, QSize size);
QImage placeholder_thumbnail(const std::string& mode_id, QSize size);
// Forgets every kept thumbnail, so the next requests read the files again
// (benchmarks of a cold start).
void forget_thumbnails();

}  // namespace orbalune::ui
