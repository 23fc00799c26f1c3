/*
 * Damages well-formed TGA files at random and loads the results. A refusal must leave an error
 * text, and a file that still loads must save with the sizes that its header and mode call for.
 * The seed is fixed, so each run tries the same files.
 */
#include <random>

#include "support.h"

namespace {

using DamagedFiles = EngineTest;

// The sanitizers do most of the judging.
TEST_F(DamagedFiles, AreRefusedOrSaveConsistently) {
    // Between them these reach modes 0 to 3, packed and plain pixels, both row orders and an ID
    // field.
    const std::vector<Bytes> sound = {
        picture(160, 2, counting(12)),
        picture(320, 2, counting(3), bottom_first),
        picture(320, 1, counting(9)),
        picture(640, 1, counting(1)),
        tga_header({.width = 13, .height = 3, .type = 10, .bits = 16, .descriptor = bottom_first}) +
            Bytes{0x90, 1, 2, 0x02, 3, 4, 5, 6, 7, 8, 0xFF, 9, 9},
        tga_header({.width = 5, .bits = 32, .id_length = 2, .map_type = 1}) + Bytes(40, 7),
    };
    std::mt19937 random(8);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        Bytes file = sound[random() % sound.size()];
        for (auto hits = random() % 3 + 1; hits > 0; --hits) {
            // At least half of the hits land in the 18 header bytes, which random places in a long
            // file would seldom touch. Values below 34 often make another valid type or depth.
            const std::size_t reach = random() % 2 == 0 ? 18 : file.size();
            file[random() % reach] = random() % 2 == 0 ? random() % 34 : random();
        }
        if (random() % 8 == 0) {
            file.resize(random() % file.size());
        }

        error_str.clear();
        if (load(file) != 0) {
            ++refused;
            ASSERT_NE(error_str, "");
            continue;
        }
        ++loaded;
        ASSERT_EQ(output_tga("out.tga"), 0);
        ASSERT_EQ(std::filesystem::file_size("out.tga"), 18 + 4 * header.width * header.height);
        // Mode 2 has no layout. Mode 1 can hold too many colours, because a width such as 300
        // keeps the earlier mode and allows up to 16.
        const bool has_layout = to8_mode != 2 && (to8_mode != 1 || col_num <= 4);
        ASSERT_EQ(output_to8("color", "point") == 0, has_layout);
        ASSERT_EQ(read_file("color").size(), read_file("point").size());
    }
    // Guards against damage so mild or so heavy that one of the two branches goes nearly untested.
    EXPECT_GT(loaded, 300);
    EXPECT_GT(refused, 300);
}

}  // namespace
