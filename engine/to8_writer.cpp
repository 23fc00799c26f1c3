// The TO8 screen files. The pixels are taken in groups, top row first, and each group gives one
// byte to each file. With a, b, c... the palette indices of a group's pixels, from the left:
//
//   mode   pixels   POINT byte                  COLOR byte
//   0      4        aaaabbbb                    ccccdddd
//   1      8        bit 1 of each index         bit 0 of each index
//   3      8        1 where the index equals a  BFfffbbb
//
// In mode 3 the foreground is a, and the background the last index that differs from it. fff and
// bbb are their low bits; F and B are their bits 3, inverted.
//
// Both files end in the palette, as many entries as the mode holds: 0000BBBB GGGGRRRR each.
#include <algorithm>

#include "engine.h"
#include "safe_save.h"

namespace {

constexpr int index_high_bit = 0x08;
constexpr int index_low_bits = 0x07;
constexpr int background_below_8 = 0x80;
constexpr int foreground_below_8 = 0x40;

// The palette indices of a group. Mode 0 uses the first four.
using Group = std::array<int, 8>;

struct ScreenBytes {
    int point;
    int color;
};

// One bit for each pixel, the leftmost in bit 7.
int bit_per_pixel(const Group& group, auto is_set) {
    int byte = 0;
    for (const int index : group) {
        byte = byte << 1 | (is_set(index) ? 1 : 0);
    }
    return byte;
}

ScreenBytes encode_nibbles(const Group& group) {
    return {.point = group[0] << 4 | group[1], .color = group[2] << 4 | group[3]};
}

ScreenBytes encode_bit_planes(const Group& group) {
    return {.point = bit_per_pixel(group, [](int index) { return index & 0b10; }),
            .color = bit_per_pixel(group, [](int index) { return index & 0b01; })};
}

ScreenBytes encode_two_colors(const Group& group) {
    const int foreground = group[0];
    int background = foreground;
    for (const int index : group) {
        if (index != foreground) {
            background = index;
        }
    }
    return {.point = bit_per_pixel(group, [&](int index) { return index == foreground; }),
            .color = ((background & index_high_bit) ? 0 : background_below_8) |
                     ((foreground & index_high_bit) ? 0 : foreground_below_8) |
                     (foreground & index_low_bits) << 3 | (background & index_low_bits)};
}

struct Layout {
    int mode;
    std::size_t group_size;
    ScreenBytes (*encode)(const Group&);
};

constexpr std::array layouts = {
    Layout{mode_160_16, 4, encode_nibbles},
    Layout{mode_320_4, 8, encode_bit_planes},
    Layout{mode_320_16, 8, encode_two_colors},
};

void write_screen(std::FILE* color_file, std::FILE* point_file, const Layout& layout,
                  const TgaHeader& size, std::span<const Pixel> image,
                  std::span<const Color> palette) {
    for (std::size_t first = 0; first < image.size(); first += layout.group_size) {
        Group group{};
        for (std::size_t k = 0; k < layout.group_size; ++k) {
            // A last, incomplete group repeats its last pixel.
            const std::size_t i = std::min(first + k, image.size() - 1);
            group[k] = palette_index(palette, color_of(image[upright_index(size, i)]));
        }
        const ScreenBytes bytes = layout.encode(group);
        std::putc(bytes.color, color_file);
        std::putc(bytes.point, point_file);
    }
}

void write_palette(std::FILE* file, std::span<const int> values) {
    for (const int value : values) {
        std::putc(value >> 8, file);
        std::putc(value, file);
    }
}

}  // namespace

int output_to8(const char* color_path, const char* point_path) {
    const auto* layout = std::ranges::find(layouts, to8_mode, &Layout::mode);
    const int entries = color_limit(to8_mode);
    if (layout == layouts.end() || col_num > entries) {
        return -1;
    }

    const SaveResult result = save_files({color_path, point_path}, [&](Streams files) {
        write_screen(files[0], files[1], *layout, header, pixels,
                     std::span(palette_24b).first(entries));
        for (std::FILE* file : files) {
            write_palette(file, std::span(palette_to).first(entries));
        }
    });
    return result == SaveResult::saved ? 0 : -1;
}
