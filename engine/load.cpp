// From a decoded image to its colours, its screen mode and its palettes.
#include <bit>
#include <cstdio>
#include <new>

#include "engine.h"
#include "tga_reader.h"

namespace {

constexpr std::size_t census_limit = 255;

// A multiplicative hash, 0 to 1023.
constexpr std::size_t slot_of(std::uint32_t bits) {
    return bits * 0x9E3779B1U >> 22;
}

// The distinct colours of an image, in order of first appearance.
Result<std::vector<Color>> take_census(std::span<const Pixel> image) {
    // The last pixel met in each slot. It spares nearly every pixel the search, which would
    // otherwise take longer than reading the file.
    std::array<std::uint32_t, 1024> seen;
    seen.fill(std::bit_cast<std::uint32_t>(image.front()));

    std::vector<Color> found = {color_of(image.front())};
    for (const Pixel& pixel : image) {
        const auto bits = std::bit_cast<std::uint32_t>(pixel);
        std::uint32_t& remembered = seen[slot_of(bits)];
        if (remembered == bits) {
            continue;
        }
        remembered = bits;
        const Color color = color_of(pixel);
        if (palette_index(found, color) == std::ssize(found)) {
            found.push_back(color);
        }
        if (found.size() > census_limit) {
            return {.error = "[ERROR] too many colors (+256) !!!\n"};
        }
    }
    std::fprintf(stderr, "[INFO] Number of unique colors %zu\n", found.size());
    return {std::move(found)};
}

Result<int> choose_mode(int width, int colors, int earlier_mode) {
    int mode = earlier_mode;
    int most = palette_size;
    if (width == 160) {
        mode = mode_160_16;
    } else if (width == 320) {
        mode = colors <= color_limit(mode_320_4) ? mode_320_4 : mode_320_16;
    } else if (width == 640) {
        mode = mode_640_2;
        most = color_limit(mode);
    }
    if (colors > most) {
        return {.error = "[ERROR] too many colors " + std::to_string(colors) + " max " +
                         std::to_string(most) + "\n"};
    }
    return {mode};
}

Color nearest_to8_color(Color color) {
    return pack_color(pal_conv2(red_of(color)), pal_conv2(green_of(color)),
                      pal_conv2(blue_of(color)));
}

// An image that has passed every check.
struct Accepted {
    Image image;
    std::vector<Color> colors;
    int mode;
};

Result<Accepted> examine(const char* path, int earlier_mode) try {
    auto image = read_tga(path);
    if (image.failed()) {
        return {.error = image.error};
    }
    auto colors = take_census(image.value.pixels);
    if (colors.failed()) {
        return {.error = colors.error};
    }
    const auto mode =
        choose_mode(image.value.header.width, static_cast<int>(colors.value.size()), earlier_mode);
    if (mode.failed()) {
        return {.error = mode.error};
    }
    return {Accepted{std::move(image.value), std::move(colors.value), mode.value}};
} catch (const std::bad_alloc&) {
    return {.error = "malloc of image failed\n"};
}

}  // namespace

int my_load_tga(const char* path) {
    auto accepted = examine(path, to8_mode);
    if (accepted.failed()) {
        error_str = accepted.error;
        return -1;
    }

    // Nothing can fail from here on, so the earlier image may go.
    auto& [image, colors, mode] = accepted.value;
    header = image.header;
    pixels = std::move(image.pixels);
    to8_mode = mode;
    col_num = static_cast<int>(colors.size());
    palette_24b = {};
    palette_24b_limited = {};
    palette_to = {};
    for (int i = 0; i < col_num; ++i) {
        palette_24b[i] = colors[i];
        palette_24b_limited[i] = nearest_to8_color(colors[i]);
        palette_to[i] = to8_value(colors[i]);
        std::fprintf(stderr, "[INFO] palette[%d]=%03x\n", i, palette_to[i]);
    }
    return 0;
}
