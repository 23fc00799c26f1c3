// The conversion engine: loads a true-colour TGA, derives its TO8 palette, and saves it as TO8
// screen files or as a TGA in the TO8's colours.
//
//   TGA file --my_load_tga--> header, pixels --> palettes --+--output_to8--> COLOR and POINT files
//                                                           +--output_tga--> TGA file
//
// There is one image at a time, held in the variables below. Nothing here is thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// ---- Colours ------------------------------------------------------------------------------------

// A packed colour, 0xBBGGRR. Alpha is never part of it.
using Color = std::int32_t;

constexpr Color pack_color(int red, int green, int blue) {
    return blue << 16 | green << 8 | red;
}
constexpr int red_of(Color color) {
    return color & 0xFF;
}
constexpr int green_of(Color color) {
    return color >> 8 & 0xFF;
}
constexpr int blue_of(Color color) {
    return color >> 16 & 0xFF;
}

// The TO8 has 16 levels per channel. This is the intensity at which it shows each of them.
inline constexpr std::array<int, 16> my_gamma = {0,   100, 127, 147, 163, 179, 191, 203,
                                                 215, 223, 231, 239, 243, 247, 251, 255};

// The lowest channel value of each level, midway between two intensities, then an end mark.
inline constexpr std::array<int, 17> seuils = {0,   50,  114, 137, 155, 171, 185, 197, 209,
                                               219, 227, 235, 241, 245, 249, 253, 257};

// The level (0 to 15) nearest to a channel value (0 to 255).
int pal_conv(int x);

// The intensity of that level.
int pal_conv2(int x);

// The TO8 palette value nearest to a colour: its three levels as 0xBGR.
int to8_value(Color color);

// ---- Images -------------------------------------------------------------------------------------

// The header of a TGA file. Its fields are held, and logged, as signed values.
struct TgaHeader {
    std::int8_t id_length = 0;
    std::int8_t color_map_type = 0;
    std::int8_t image_type = 0;
    std::int16_t color_map_origin = 0;
    std::int16_t color_map_length = 0;
    std::int8_t color_map_depth = 0;
    std::int16_t x_origin = 0;
    std::int16_t y_origin = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int8_t bits_per_pixel = 0;
    std::int8_t descriptor = 0;
};

struct Pixel {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

constexpr Color color_of(Pixel pixel) {
    return pack_color(pixel.red, pixel.green, pixel.blue);
}

// Decodes one pixel that a TGA file stores in `count` bytes (2, 3 or 4).
void MergeBytes(Pixel* pixel, const std::uint8_t* stored, int count);

// A file stores its top or its bottom row first. For pixel number `i` counted from the top left
// corner, this is its position in file order.
std::size_t upright_index(const TgaHeader& image, std::size_t i);

// ---- Palettes and screen modes ------------------------------------------------------------------

inline constexpr int palette_size = 16;

// The values of `to8_mode`.
enum ScreenMode {
    mode_160_16 = 0,  // 160 wide, up to 16 colours
    mode_320_4 = 1,   // 320 wide, up to 4 colours
    mode_640_2 = 2,   // 640 wide, up to 2 colours; it has no screen files
    mode_320_16 = 3,  // 320 wide, up to 16 colours, two of them in each group of 8 pixels
};

// The number of colours that a mode holds.
constexpr int color_limit(int mode) {
    switch (mode) {
    case mode_320_4:
        return 4;
    case mode_640_2:
        return 2;
    default:
        return palette_size;
    }
}

// Room for every colour that a load counts. A loaded image uses `palette_size` entries at most.
using Palette = std::array<Color, 256>;

// The position of the first entry equal to `color`, or the number of entries if there is none.
int palette_index(std::span<const Color> entries, Color color);

// The colour in which the TO8 shows a pixel: the entry of `display` at its index in `source`.
Color display_color(Pixel pixel, const Palette& source, const Palette& display);

// ---- The current image --------------------------------------------------------------------------
// A successful load replaces all of this and zeroes the palette entries from `col_num` on. Before
// the first one the image is 0 x 0, in mode 0. Callers may edit the last two palettes.

extern TgaHeader header;
extern std::vector<Pixel> pixels;                 // width x height of them, in file order
extern int to8_mode;                              // a ScreenMode
extern int col_num;                               // the number of distinct colours
extern Palette palette_24b;                       // those colours, in order of first appearance
extern Palette palette_24b_limited;               // how the TO8 shows each of them
extern std::array<int, palette_size> palette_to;  // the TO8 value of each of them

// The reason for the last failed load. It may end in a newline.
extern std::string error_str;

// ---- Entry points: 0 on success, -1 on failure --------------------------------------------------

// Loads a TGA of type 2 or 10 with 16, 24 or 32 bits per pixel, and logs to standard error. The
// width chooses the mode; one that is not a TO8 width keeps the earlier mode.
// A failure changes `error_str` and nothing else.
int my_load_tga(const char* path);

// Saves the image as the two TO8 screen files, each ending in `palette_to`. Fails in mode 2, when
// the image has more colours than its mode holds, and when both paths name one file.
// A failure leaves every file as it was.
int output_to8(const char* color_path, const char* point_path);

// Saves the image in the colours of `palette_24b_limited`, as an uncompressed 32-bit TGA.
// A failure leaves every file as it was.
int output_tga(const char* path);
