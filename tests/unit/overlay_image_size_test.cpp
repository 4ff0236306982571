#include <gtest/gtest.h>

#include <fstream>

#include "overlay/image_size.h"
#include "platform/utf8_path.h"
#include "support/test_env.h"

namespace orbalune {
namespace {

namespace fs = std::filesystem;

fs::path write_bytes(const fs::path& dir, const char* name, const std::string& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(OverlayImageSize, ReadsHeadersWithoutDecoding) {
    testing::TempDir temp;
    const fs::path& dir = temp.path();

    // A PNG that claims 60000 x 50000 pixels and carries no picture at all.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(60000) +
                            be32(50000) + std::string("\x08\x06\x00\x00\x00", 5);
    const auto png_size = declared_image_size(write_bytes(dir, "huge.png", png));
    ASSERT_TRUE(png_size);
    EXPECT_EQ(png_size->width, 60000);
    EXPECT_EQ(png_size->height, 50000);
    EXPECT_GT(png_size->width * png_size->height, MAX_IMAGE_PIXELS);

    const std::string gif = std::string("GIF89a") + std::string("\x20\x03\x58\x02", 4) +
                            std::string(16, '\0');
    const auto gif_size = declared_image_size(write_bytes(dir, "a.gif", gif));
    ASSERT_TRUE(gif_size);
    EXPECT_EQ(gif_size->width, 800);
    EXPECT_EQ(gif_size->height, 600);

    // JPEG: SOI, an APP0 segment to skip, then SOF0 with 480 x 640.
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00", 8) +
                             std::string("\xff\xc0\x00\x11\x08\x01\xe0\x02\x80", 9) +
                             std::string(20, '\0');
    const auto jpeg_size = declared_image_size(write_bytes(dir, "a.jpg", jpeg));
    ASSERT_TRUE(jpeg_size);
    EXPECT_EQ(jpeg_size->width, 640);
    EXPECT_EQ(jpeg_size->height, 480);

    EXPECT_FALSE(declared_image_size(write_bytes(dir, "text.png", "just some words, not a picture")));
    EXPECT_FALSE(declared_image_size(dir / "missing.png"));
}

TEST(OverlayImageSize, TheGuardReadsPicturesInFoldersWithAnyCharacters) {
    testing::TempDir temp;
    // The picture's path arrives as UTF-8 text (settings, start values); on
    // Windows a narrow path would miss this folder and skip the guard.
    const std::string folder_text = path_to_utf8(temp.path()) + "/J\xc3\xbcrgen \xe6\x97\xa5\xe6\x9c\xac";
    const fs::path folder = path_from_utf8(folder_text);
    fs::create_directories(folder);
    const std::string huge = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(60000) +
                             be32(50000) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string fine = std::string("GIF89a") + std::string("\x20\x03\x58\x02", 4) + std::string(16, '\0');
    const std::string empty = std::string("GIF89a") + std::string("\x00\x00\x58\x02", 4) + std::string(16, '\0');
    write_bytes(folder, "huge.png", huge);
    write_bytes(folder, "fine.gif", fine);
    write_bytes(folder, "empty.gif", empty);
    write_bytes(folder, "notes.png", "no header here");
    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case& c : {Case{"huge.png", true}, Case{"empty.gif", true}, Case{"fine.gif", false},
                          Case{"notes.png", false}, Case{"missing.png", false}})
        EXPECT_EQ(declares_refused_size(folder_text + "/" + c.name), c.refused) << c.name;
}

}  // namespace
}  // namespace orbalune
