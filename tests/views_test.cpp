/*
 * Draws loaded pictures and palettes into bitmaps in memory and compares every point, so no
 * display is needed. The left side shows the source colours and the right side those of the TO8.
 * Before each drawing, redraw_views fills both views with a marker colour, which makes points that
 * were not drawn tell themselves apart from black ones. The fixture owns the frontend's bitmaps,
 * which must exist before a redraw.
 */
#include "frontend/frontend.h"
#include "support.h"

namespace {

// Colours are written 0xRRGGBB here.
constexpr int untouched = 0x123456;
constexpr int black = 0x000000;
constexpr int white = 0xFFFFFF;
constexpr int brown = 0xC86432;
constexpr int to8_brown = 0xCB6464;

int color_at(BITMAP* bitmap, int x, int y) {
    const int value = getpixel(bitmap, x, y);
    // Taking the channels apart with Allegro's own functions makes the result independent of their
    // order in a pixel.
    return getr(value) << 16 | getg(value) << 8 | getb(value);
}

// Every point, line after line.
std::vector<int> points_of(BITMAP* bitmap) {
    std::vector<int> points;
    points.reserve(bitmap->w * bitmap->h);
    for (int i = 0; i < bitmap->w * bitmap->h; ++i) {
        points.push_back(color_at(bitmap, i % bitmap->w, i / bitmap->w));
    }
    return points;
}

// A view that starts with these points, then is white up to point `drawn`.
std::vector<int> view_of(std::vector<int> start, int drawn) {
    // `drawn` must not be less than the number of starting points, or the first resize cuts them
    // off.
    start.resize(drawn, white);
    start.resize(320 * 200, untouched);
    return start;
}

struct Views : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        // SYSTEM_NONE gives memory bitmaps without a window system.
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, nullptr), 0);
        // This must come before create_bitmap, which uses the current depth. With 32 bits, colours
        // come back exactly as drawn.
        set_color_depth(32);
        left_image = create_bitmap(320, 200);
        right_image = create_bitmap(320, 200);
        left_pal = create_bitmap(16, 256);
        right_pal = create_bitmap(16, 256);
    }

    void TearDown() override {
        // The bitmaps go before allegro_exit shuts down the library that made them.
        for (BITMAP* bitmap : {left_image, right_image, left_pal, right_pal}) {
            destroy_bitmap(bitmap);
        }
        allegro_exit();
        EngineTest::TearDown();
    }

    static void redraw_views() {
        clear_to_color(left_image, makecol(0x12, 0x34, 0x56));
        clear_to_color(right_image, makecol(0x12, 0x34, 0x56));
        redraw_left();
        redraw_right();
    }
};

TEST_F(Views, EachModePlacesItsPixelsWhateverTheHeight) {
    const struct {
        int mode, width;
        std::vector<int> start, left, right;
    } cases[] = {
        {0,
         160,
         {brown, black, white},
         {brown, brown, black, black},
         {to8_brown, to8_brown, black, black}},
        {1, 320, {brown, black, white}, {brown, black}, {to8_brown, black}},
        {3,
         320,
         {brown, 1, 2, 0x0000FF, white},
         {brown, 1, 2, 0x0000FF},
         {to8_brown, black, black, 0x0000FF}},
        {2, 640, {brown, brown, brown, white}, {brown, 0xE3B198}, {to8_brown, 0xE5B1B1}},
    };
    for (const auto& [mode, width, start, left, right] : cases) {
        // A picture of 100 lines leaves the rest of the view untouched, and one of 250 is cut at
        // 200.
        for (const auto& [height, lines] : {std::pair(100, 100), std::pair(250, 200)}) {
            SCOPED_TRACE(std::to_string(height) + " high in mode " + std::to_string(mode));
            ASSERT_EQ(load(picture(width, height, start)), 0);
            ASSERT_EQ(to8_mode, mode);
            redraw_views();
            EXPECT_EQ(points_of(left_image), view_of(left, 320 * lines));
            EXPECT_EQ(points_of(right_image), view_of(right, 320 * lines));
        }
    }
}

TEST_F(Views, ATallPictureStoredBottomFirstShowsItsTop) {
    // The top row comes last in the file, after 249 white ones. A view made from the first 200
    // stored rows would miss the brown pixel.
    std::vector<int> stored(320 * 249, white);
    stored.insert(stored.end(), {brown, white});
    ASSERT_EQ(load(picture(320, 250, stored, bottom_first)), 0);
    redraw_views();
    EXPECT_EQ(points_of(left_image), view_of({brown}, 320 * 200));
    EXPECT_EQ(points_of(right_image), view_of({to8_brown}, 320 * 200));
}

TEST_F(Views, AnotherWidthIsCutIntoTheModesLinesAndAnUnpairedPixelIsLeftOut) {
    // A width of 301 keeps this mode. Its 903 pixels make 451 pairs with one left over, drawn as a
    // line of 320 points and one of 131. The first pair, black and white, averages to 0x7F.
    to8_mode = 2;
    ASSERT_EQ(load(picture(301, 3, {black, white})), 0);
    redraw_views();
    EXPECT_EQ(points_of(left_image), view_of({0x7F7F7F}, 451));
    EXPECT_EQ(points_of(right_image), view_of({0x7F7F7F}, 451));
}

TEST_F(Views, StripsShowTheSourceAndTheEditedPalette) {
    ASSERT_EQ(load(picture(160, 1, {brown, white})), 0);
    // The palette has red in the low byte, so this is the 0xFF0000 expected below, and in the
    // right strip alone.
    palette_24b_limited[15] = 0x0000FF;
    redraw_palettes();

    const auto strip_of = [](const std::array<int, 16>& entries) {
        std::vector<int> points;
        for (const int color : entries) {
            // An entry covers 16 lines of 16 points, so 16 entries fill the strip's 256 lines.
            points.insert(points.end(), 16 * 16, color);
        }
        return points;
    };
    std::array<int, 16> edited = {to8_brown, white};
    edited[15] = 0xFF0000;
    EXPECT_EQ(points_of(left_pal), strip_of({brown, white}));
    EXPECT_EQ(points_of(right_pal), strip_of(edited));
}

}  // namespace
