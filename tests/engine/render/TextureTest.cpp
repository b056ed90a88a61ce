/*
 * Exercises pixel access on textures and a PNG round trip through a temporary directory. Bad
 * coordinates, sizes and load paths throw, while a failed write returns false and logs an error.
 * Row order matters throughout: image bytes are listed top row first, but y is counted from the
 * bottom.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

using namespace Engine;

TEST(Texture, PixelsRoundTripAndBadCoordinatesAreErrors) {
    Texture t(4, 2);
    t.SetPixel(3, 1, Color(1, 0.5f, 0, 1));
    // Channels are stored in 8 bits, so 0.5 comes back only to within 1/255.
    EXPECT_NEAR(t.GetPixel(3, 1).g, 0.5f, 1.0f / 255.0f);
    const auto v = t.version();
    t.SetPixel(0, 0, Color::White());
    EXPECT_GT(t.version(), v);
    EXPECT_THROW(t.SetPixel(4, 0, Color::White()), std::out_of_range);
    EXPECT_THROW(t.GetPixel(0, -1), std::out_of_range);
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    Texture a(8, 8, TextureFormat::Alpha8);
    a.SetPixel(1, 1, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(a.GetPixel(1, 1).r, 1.0f);  // alpha textures read white with their alpha
    EXPECT_NEAR(a.GetPixel(1, 1).a, 0.5f, 1.0f / 255.0f);
    std::uint8_t block[4] = {1, 2, 3, 4};
    // 7 + 2 = 9 passes the edge at 8, so the whole region is refused.
    EXPECT_THROW(a.SetRegion(7, 7, 2, 2, block, 2), std::out_of_range);
}

TEST(Texture, PngWrittenAndReadBackKeepsRowsAndColours) {
    const auto dir = std::filesystem::temp_directory_path() / "thawlark-texture-test";
    std::filesystem::create_directories(dir);
    Image img;
    img.width = 2, img.height = 2;
    img.rgba = {255, 0, 0,   255, 0,   255, 0,   255,   // top row: red, green
                0,   0, 255, 255, 255, 255, 255, 255};  // bottom row: blue, white
    EXPECT_EQ(img.At(0, 1), Color(1, 0, 0, 1));         // y counts from the bottom
    const std::string path = (dir / "t.png").string();
    ASSERT_TRUE(WritePng(img, path));
    auto t = Texture::LoadFromFile(path);
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));  // textures store rows bottom-up too
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
    // Capturing starts after the successful write and load, so the count of 2 covers just the two
    // failing writes: a missing directory and an empty image.
    LogCapture log;
    EXPECT_FALSE(WritePng(img, (dir / "missing" / "x.png").string()));
    EXPECT_FALSE(WritePng(Image{}, path));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    try {
        Texture::LoadFromFile((dir / "none.png").string());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("none.png"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}
