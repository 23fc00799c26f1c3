/*
 * Loads small pictures, exports them with output_tga and checks the bytes of the result: an
 * 18-byte header, then blue, green, red and alpha for each pixel. One test hands the files to the
 * Netpbm tools instead, so that another program judges both directions. That test needs pamtotga
 * and tgatoppm on the search path.
 */
#include <cstdlib>

#include "support.h"

namespace {

using Export = EngineTest;

TEST_F(Export, WritesDisplayColorsInFileOrderAndKeepsOnlyTheRowOrderBit) {
    const Format source = {.height = 2, .type = 10, .descriptor = 0xFF, .id_length = 1};
    // 99 is the one-byte image ID, to be skipped. Packet 0x01 announces two raw pixels, stored as
    // blue, green, red.
    ASSERT_EQ(load(tga_header(source) + Bytes{99, 0x01, 50, 100, 200, 1, 2, 3}), 0);
    // The palette holds blue in the high byte, so 0x0064FF is written as 0, 100, 255.
    palette_24b_limited[1] = 0x0064FF;
    ASSERT_EQ(output_tga("out.tga"), 0);
    EXPECT_EQ(read_file("out.tga"),
              (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 32, 0x20} +
               Bytes{100, 100, 203, 255, 0, 100, 255, 255}));
}

TEST_F(Export, IsOpaqueUnlessTheSourceHasAlpha) {
    const struct {
        int bits, descriptor;
        Bytes stored;
        int alpha;
    } cases[] = {
        {24, 0x08, {0, 0, 0}, 255},    {16, 0x20, {0, 0}, 255},     {16, 0x00, {0, 0x80}, 255},
        {16, 0x01, {0, 0}, 0},         {16, 0x01, {0, 0x80}, 0x80}, {32, 0x00, {0, 0, 0, 0}, 0},
        {32, 0x08, {0, 0, 0, 77}, 77},
    };
    for (const auto& [bits, descriptor, stored, alpha] : cases) {
        ASSERT_EQ(load(tga_header({.bits = bits, .descriptor = descriptor}) + stored), 0);
        ASSERT_EQ(output_tga("out.tga"), 0);
        // Byte 21 is the alpha of the first pixel: 18 header bytes, then blue, green and red.
        EXPECT_EQ(read_file("out.tga").at(21), alpha) << bits << " bits, descriptor " << descriptor;
    }
}

TEST_F(Export, BeforeAnyLoadIsAHeaderAlone) {
    ASSERT_EQ(output_tga("out.tga"), 0);
    EXPECT_EQ(read_file("out.tga"), (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0}));
}

TEST_F(Export, ReportsAFileThatCannotBeOpened) {
    testing::internal::CaptureStderr();
    const int result = output_tga("");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open outputfile\n");
    EXPECT_EQ(result, -1);
    // The message goes to stderr alone, and error_str stays empty.
    EXPECT_EQ(error_str, "");
}

// A 320 x 200 PPM in the first colour, with the second in its top left quarter.
Bytes quarter_ppm(const Bytes& ground, const Bytes& quarter) {
    const std::string head = "P6\n320 200\n255\n";
    Bytes file(head.begin(), head.end());
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Moving the buffer avoids copying up to 192,000 bytes for each of the 64,000 pixels.
            file = std::move(file) + (x < 160 && y < 100 ? quarter : ground);
        }
    }
    return file;
}

TEST_F(Export, NetpbmReadsItsOwnPictureBackUprightInTheTo8Colors) {
    write_file("in.ppm", quarter_ppm({255, 128, 0}, {200, 100, 50}));
    ASSERT_EQ(std::system("pamtotga -rgb in.ppm > in.tga"), 0);
    ASSERT_EQ(my_load_tga("in.tga"), 0) << error_str;

    ASSERT_EQ(output_tga("out.tga"), 0);
    ASSERT_EQ(std::system("tgatoppm out.tga > out.ppm"), 0);
    // The export holds the colours as the TO8 shows them, so 128 comes back as 127, and 200, 100,
    // 50 as 203, 100, 100.
    EXPECT_TRUE(read_file("out.ppm") == quarter_ppm({255, 127, 0}, {203, 100, 100}));

    // Netpbm stores the bottom row first, which makes the quarter palette index 1.
    ASSERT_EQ(output_to8("color", "point"), 0);
    // A row takes 40 bytes, one for 8 pixels. The left 160 pixels have index 1 and set the low
    // bits in 20 bytes.
    EXPECT_EQ(slice(read_file("color"), 0, 40), Bytes(20, 0xFF) + Bytes(20, 0x00));
}

}  // namespace
