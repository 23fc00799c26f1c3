/*
 * Checks how TGA files are decoded, logged and refused, and which mode and palettes a load
 * chooses. Most tests build a file from a header and pixel bytes, load it, and compare the
 * engine's global state with values written out by hand. That state carries over from one load to
 * the next within a test, and some tests rely on it: a failed load must not change it, and some
 * widths keep the earlier mode.
 */
#include <tuple>

#include "support.h"

namespace {

using Load = EngineTest;

// Flattens the image to red, green, blue, alpha for each pixel. Files store blue first, so the
// expected bytes look reversed.
Bytes pixel_bytes() {
    Bytes bytes;
    for (const Pixel& pixel : pixels) {
        bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});
    }
    return bytes;
}

// Ignores the result of the load, so it serves for refused files too.
std::string log_of_loading(const Bytes& file) {
    testing::internal::CaptureStderr();
    load(file);
    return testing::internal::GetCapturedStderr();
}

TEST(Levels, EveryChannelValueGoesToTheNearestIntensityAndUpOnATie) {
    const std::array intensities = {0,   100, 127, 147, 163, 179, 191, 203,
                                    215, 223, 231, 239, 243, 247, 251, 255};
    for (int x = 0; x <= 255; ++x) {
        int nearest = 0;
        for (int level = 0; level < 16; ++level) {
            // `<=` lets the higher level win a tie: 50 is as far from 0 as from 100, and goes to
            // level 1.
            if (std::abs(x - intensities[level]) <= std::abs(x - intensities[nearest])) {
                nearest = level;
            }
        }
        EXPECT_EQ(pal_conv(x), nearest) << x;
        EXPECT_EQ(pal_conv2(x), intensities[nearest]) << x;
    }
}

TEST_F(Load, LogsSignedHeaderValuesAndThePalette) {
    // Bytes and words with the top bit set are logged as negative: 200 as -56, and 0x8000 as
    // -32768. The skip still counts the ID as 200 bytes, plus 3 map entries of 15 bits, which take
    // 2 bytes each: 206.
    const Bytes head = {200, 1, 2, 0xFF, 0xFF, 3, 0, 15, 5, 1, 0, 0x80, 2, 0, 1, 0, 24, 0xA0};
    // The palette is logged as blue, green, red levels. The bytes 0, 128, 255 give 02f, because
    // 128 is nearest to 127, level 2. The bytes 50, 100, 200 give 117.
    EXPECT_EQ(log_of_loading(head + Bytes(206, 0xEE) + Bytes{0, 128, 255, 50, 100, 200}),
              "ID length:         -56\n"
              "Colourmap type:    1\n"
              "Image type:        2\n"
              "Colour map offset: -1\n"
              "Colour map length: 3\n"
              "Colour map depth:  15\n"
              "X origin:          261\n"
              "Y origin:          -32768\n"
              "Width:             2\n"
              "Height:            1\n"
              "Bits per pixel:    24\n"
              "Descriptor:        -96\n"
              "Skip over 206 bytes\n"
              "[INFO] now in vm part ;) \n"
              "[INFO] Number of unique colors 2\n"
              "[INFO] palette[0]=02f\n"
              "[INFO] palette[1]=117\n");
}

TEST_F(Load, LogStopsWhereTheLoadFails) {
    // Each file fails one stage later than the one before: at the image type, at the first pixel,
    // while colours are gathered, and at the mode's limit once they are counted.
    const std::pair<Bytes, const char*> cases[] = {
        {tga_header({.type = 1}), "Descriptor:        32\n"},
        {tga_header({}), "Skip over 0 bytes\n"},
        {picture(160, 2, counting(256)), "[INFO] now in vm part ;) \n"},
        {picture(160, 2, counting(255)), "[INFO] Number of unique colors 255\n"},
    };
    for (const auto& [file, last_line] : cases) {
        const std::string log = log_of_loading(file);
        EXPECT_TRUE(log.ends_with(last_line)) << log;
    }
}

TEST_F(Load, DecodesPixelsInFileOrder) {
    // In type 10, the low seven bits of a packet's first byte are its pixel count less one, and
    // the top bit marks a run: 0x82 repeats one pixel three times, 0x02 precedes three separate
    // pixels, and 0xFF is a run of 128. A packet that goes past the image is cut off there, not
    // refused.
    const struct {
        const char* name;
        Format format;
        // `stored` is what follows the header. At 16 bits each colour has five bits, scaled by 8,
        // so 0x7C00 is red 248; the top bit alone gives alpha 128. The map of 40000 entries of 3
        // bytes must be skipped as 120000 bytes, which fails if its length is read as signed.
        Bytes stored, decoded;
    } cases[] = {
        {"24 bits, bottom row first, a footer",
         {.height = 2, .descriptor = bottom_first},
         {1, 2, 3, 4, 5, 6, 99, 99, 99},
         {3, 2, 1, 0, 6, 5, 4, 0}},
        {"32 bits", {.bits = 32}, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"16 bits",
         {.width = 4, .bits = 16},
         {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x00, 0x80},
         {248, 0, 0, 0, 0, 248, 0, 0, 0, 0, 248, 0, 0, 0, 0, 128}},
        {"a run across two rows, then a raw packet",
         {.width = 2, .height = 3, .type = 10},
         {0x82, 1, 2, 3, 0x02, 4, 4, 4, 5, 5, 5, 6, 6, 6},
         {3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0, 4, 4, 4, 0, 5, 5, 5, 0, 6, 6, 6, 0}},
        {"the longest packets",
         {.width = 256, .type = 10, .bits = 32},
         Bytes{0xFF, 7, 7, 7, 7, 0x7F} + Bytes(512, 9),
         Bytes(512, 7) + Bytes(512, 9)},
        {"a run past the end", {.type = 10}, {0xFF, 1, 2, 3}, {3, 2, 1, 0}},
        {"a raw packet past the end", {.type = 10}, {0x7F, 1, 2, 3}, {3, 2, 1, 0}},
        {"a long colour map",
         {.map_type = 1, .map_length = 40000, .map_depth = 24},
         Bytes(120000, 99) + Bytes{1, 2, 3},
         {3, 2, 1, 0}},
        {"an unused colour map length",
         {.map_length = 256, .map_depth = 24},
         {1, 2, 3},
         {3, 2, 1, 0}},
    };
    for (const auto& [name, format, stored, decoded] : cases) {
        SCOPED_TRACE(name);
        ASSERT_EQ(load(tga_header(format) + stored), 0) << error_str;
        EXPECT_EQ(pixel_bytes(), decoded);
    }
}

TEST_F(Load, EachBadFileHasItsTextAndLeavesTheEarlierImageWhole) {
    const char* const bad_size = "Can only handle widths and heights of 1 to 32767";
    // The run covers pixels 0 to 2 of 9, so whatever is missing next is reported at pixel 3. A raw
    // packet with four bytes left completes pixel 3 and fails at pixel 4.
    const Bytes packets = tga_header({.width = 9, .type = 10}) + Bytes{0x82, 1, 2, 3};
    // Several headers have more than one fault, and the text expected fixes the order of the
    // checks: image type, pixel depth, colour map type, then size.
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "Unexpected end of file in header"},
        {Bytes(17, 2), "Unexpected end of file in header"},
        {tga_header({.width = 0, .type = 1, .bits = 8, .map_type = 2}),
         "Can only handle image type 2 and 10"},
        {tga_header({.width = 0, .bits = 8, .map_type = 2}),
         "Can only handle pixel depths of 16, 24, and 32"},
        {tga_header({.width = 0, .map_type = 2}), "Can only handle colour map types of 0 and 1"},
        {tga_header({.width = 0}), bad_size},
        {tga_header({.height = 0}), bad_size},
        {tga_header({.width = -1, .height = -1}) + Bytes(3), bad_size},
        {tga_header({.id_length = 9}) + Bytes(3), "Unexpected end of file at pixel 0\n"},
        {tga_header({.width = 320, .height = 200}) + Bytes(320 * 200 * 3 - 1),
         "Unexpected end of file at pixel 63999\n"},
        {packets, "Unexpected end of file at pixel 3\n"},
        {packets + Bytes{0x85, 1, 2}, "Unexpected end of file at pixel 3\n"},
        {packets + Bytes{0x05, 1, 2, 3, 4}, "Unexpected end of file at pixel 4\n"},
        {picture(160, 2, counting(256)), "[ERROR] too many colors (+256) !!!\n"},
        {picture(160, 2, counting(255)), "[ERROR] too many colors 255 max 16\n"},
        {picture(160, 1, counting(17)), "[ERROR] too many colors 17 max 16\n"},
        {picture(320, 1, counting(17)), "[ERROR] too many colors 17 max 16\n"},
        {picture(300, 1, counting(17)), "[ERROR] too many colors 17 max 16\n"},
        {picture(640, 1, counting(3)), "[ERROR] too many colors 3 max 2\n"},
    };
    // The tuple holds copies, so `before` keeps its values whatever later loads do.
    const auto state = [] {
        return std::tuple(header.width, header.height, header.bits_per_pixel, pixel_bytes(),
                          col_num, to8_mode, palette_24b, palette_24b_limited, palette_to);
    };
    ASSERT_EQ(load(picture(320, 3, {0xFF8000, 0x123456, 0xFFFFFF})), 0);
    // Stands in for a user's edit, in an entry that the three loaded colours leave unused. A
    // failed load that rebuilt or cleared the palettes would lose it.
    palette_24b_limited[9] = 0x0000FF;
    palette_to[9] = 0x00F;
    const auto before = state();

    for (const auto& [file, text] : cases) {
        EXPECT_EQ(load(file), -1) << text;
        EXPECT_EQ(error_str, text);
        EXPECT_TRUE(state() == before) << text;
    }
    for (const char* path : {"", "missing.tga", "."}) {
        // The three paths share one text, so a text left from the previous path would hide a
        // missing one.
        error_str.clear();
        EXPECT_EQ(my_load_tga(path), -1) << path;
        EXPECT_EQ(error_str, "File open failed\n");
        EXPECT_TRUE(state() == before) << path;
    }
}

TEST_F(Load, WidthAndColorsChooseTheModeAndOtherWidthsKeepIt) {
    // The order matters: a width of 300 keeps the mode of the row before it, and the first row
    // expects mode 0 from the start. At width 320, four colours still fit mode 1 and a fifth calls
    // for mode 3.
    const struct {
        int width, colors, mode;
    } loads[] = {{300, 10, 0}, {320, 4, 1},  {300, 16, 1}, {320, 5, 3},
                 {640, 2, 2},  {300, 16, 2}, {320, 16, 3}, {160, 16, 0}};
    for (const auto& [width, colors, mode] : loads) {
        ASSERT_EQ(load(picture(width, 1, counting(colors))), 0) << error_str;
        EXPECT_EQ(col_num, colors);
        EXPECT_EQ(to8_mode, mode) << width << " wide, " << colors << " colours";
    }
}

TEST_F(Load, PalettesFollowFileOrderIgnoreAlphaAndForgetTheEarlierImage) {
    // Fills all the entries, so that any left over beyond the new image's four colours would show
    // as 1.
    palette_24b.fill(1);
    palette_24b_limited.fill(1);
    palette_to.fill(1);
    ASSERT_EQ(
        load(tga_header({.height = 5, .bits = 32, .descriptor = bottom_first}) +
             Bytes{50, 100, 200, 1, 0, 0, 0, 0, 50, 100, 200, 2, 10, 10, 10, 0, 0, 128, 255, 0}),
        0);
    EXPECT_EQ(col_num, 4);
    // Colours read 0xBBGGRR. The first and third pixels differ in alpha alone and share an entry,
    // so five pixels give four colours.
    EXPECT_EQ(palette_24b, (Palette{0x3264C8, 0x000000, 0x0A0A0A, 0x0080FF}));
    // Levels are rounded for each entry without merging: 0x0A0A0A becomes a second black and keeps
    // its place. In the first entry blue 50 goes up to 100, and red 200 to 203.
    EXPECT_EQ(palette_24b_limited, (Palette{0x6464CB, 0x000000, 0x000000, 0x007FFF}));
    EXPECT_EQ(palette_to, (std::array<int, 16>{0x117, 0x000, 0x000, 0x02F}));
}

}  // namespace
