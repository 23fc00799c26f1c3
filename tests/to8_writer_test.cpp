/*
 * Checks the two files that output_to8 writes together. Groups of pixels become bytes in the point
 * file and the color file, 40 bytes in each for a full row, and both end in the same palette. The
 * mode decides the layout. It comes from the width and the number of colours at the load, or from
 * a test that sets to8_mode afterwards.
 */
#include "support.h"

namespace {

using ScreenFiles = EngineTest;

TEST_F(ScreenFiles, EachModeHasItsLayout) {
    const struct {
        int width, colors;
        std::vector<int> group;
        std::uint8_t point, color;
    } cases[] = {
        {160, 16, {3, 10, 0, 15}, 0x3A, 0x0F},
        {320, 4, {0, 1, 2, 3, 3, 2, 1, 0}, 0x3C, 0x5A},
        {320, 4, {3, 2, 1, 0, 0, 0, 0, 0}, 0xC0, 0xA0},
        {320, 16, {9, 9, 2, 2, 9, 2, 9, 9}, 0xCB, 0x8A},
        {320, 16, {5, 3, 5, 7, 5, 5, 3, 5}, 0xAD, 0xEB},
        {320, 16, {5, 7, 5, 5, 3, 5, 5, 5}, 0xB7, 0xEB},
        {320, 16, {12, 12, 12, 12, 12, 12, 12, 12}, 0xFF, 0x24},
        {320, 16, {0, 8, 0, 8, 0, 8, 0, 8}, 0xAA, 0x40},
    };
    for (const auto& [width, colors, group, point, color] : cases) {
        // The group starts the second row of the file, which is row 198 when stored bottom first.
        std::vector<int> indices = counting(colors);
        // Padding with index 0 adds no colour, so the count that selects the mode stays at 4 or
        // 16.
        indices.resize(width);
        indices.insert(indices.end(), group.begin(), group.end());
        for (const auto& [order, row] : {std::pair(top_first, 1), std::pair(bottom_first, 198)}) {
            SCOPED_TRACE(testing::PrintToString(group) + " in row " + std::to_string(row));
            ASSERT_EQ(load(picture(width, 200, indices, order)), 0);
            ASSERT_EQ(output_to8("color", "point"), 0);
            EXPECT_EQ(read_file("point").at(row * 40), point);
            EXPECT_EQ(read_file("color").at(row * 40), color);
            // 200 rows of 40 bytes make 8000, plus two bytes for each of 4 or 16 palette entries.
            EXPECT_EQ(read_file("point").size(), colors == 4 ? 8008 : 8032);
            EXPECT_EQ(read_file("color").size(), colors == 4 ? 8008 : 8032);
        }
    }
}

TEST_F(ScreenFiles, BothEndInThePaletteAsItIsAtTheSave) {
    ASSERT_EQ(load(picture(320, 1, {0xFF8000, 0xC86432})), 0);
    // Changed after the load, so the files must take the palette as it is now. Entries are written
    // high byte first: 0x0A, 0x5F.
    palette_to[3] = 0xA5F;
    ASSERT_EQ(output_to8("color", "point"), 0);
    const Bytes trailer = {0x00, 0x2F, 0x01, 0x17, 0x00, 0x00, 0x0A, 0x5F};
    EXPECT_EQ(read_file("color"), Bytes{0x7F} + Bytes(39, 0xFF) + trailer);
    EXPECT_EQ(read_file("point"), Bytes(40, 0x00) + trailer);
}

TEST_F(ScreenFiles, AnIncompleteGroupRepeatsItsLastPixel) {
    const struct {
        int mode;
        Bytes point, color;
        std::size_t trailer;
    } cases[] = {
        {0, {0x12, 0x01}, {0x30, 0x22}, 32}, {1, {0x63}, {0xA4}, 8}, {3, {0x84}, {0xCA}, 32}};
    for (const auto& [mode, point, color, trailer] : cases) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(load(picture(7, 1, {1, 2, 3, 0, 0, 1, 2})), 0);
        // Blue is the high byte, so this gives the picture's colour n the index n. The load
        // numbers colours as they appear, which would make colour 1 index 0.
        palette_24b = {0x000000, 0x010000, 0x020000, 0x030000};
        to8_mode = mode;
        ASSERT_EQ(output_to8("color", "point"), 0);
        EXPECT_EQ(read_file("point"), point + Bytes(trailer));
        EXPECT_EQ(read_file("color"), color + Bytes(trailer));
    }
}

TEST_F(ScreenFiles, BeforeAnyLoadTheyHoldThePaletteAlone) {
    ASSERT_EQ(output_to8("color", "point"), 0);
    EXPECT_EQ(read_file("color"), Bytes(32));
    EXPECT_EQ(read_file("point"), Bytes(32));
}

TEST_F(ScreenFiles, AnImageWithoutALayoutTouchesNothingButCanBeExported) {
    const auto expect_refusal = [] {
        write_file("color", {1, 2, 3});
        const auto before = folder_contents();
        EXPECT_EQ(output_to8("color", "point"), -1);
        EXPECT_EQ(folder_contents(), before);
        EXPECT_EQ(output_tga("out.tga"), 0);
    };
    ASSERT_EQ(load(picture(640, 1, counting(2))), 0);
    expect_refusal();

    ASSERT_EQ(load(picture(320, 1, counting(4))), 0);
    // A width of 300 does not select a mode, so mode 1 stays, and its two bits per pixel cannot
    // name a fifth colour.
    ASSERT_EQ(load(picture(300, 1, counting(5))), 0);  // inherits mode 1
    expect_refusal();
}

}  // namespace
