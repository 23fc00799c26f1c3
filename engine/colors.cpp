// From a source colour to its TO8 levels and to its palette entry.
#include <algorithm>

#include "engine.h"

int pal_conv(int x) {
    int level = 0;
    // 126 reaches 50 and 114 but not 137, so it gets level 2; the bound holds 253 and above at 15.
    while (level < 15 && x >= seuils[level + 1]) {
        ++level;
    }
    return level;
}

int pal_conv2(int x) {
    return my_gamma[pal_conv(x)];
}

int to8_value(Color color) {
    // Pure red gives 0x00F, pure blue 0xF00.
    return pal_conv(blue_of(color)) << 8 | pal_conv(green_of(color)) << 4 | pal_conv(red_of(color));
}

int palette_index(std::span<const Color> entries, Color color) {
    return static_cast<int>(std::ranges::find(entries, color) - entries.begin());
}

Color display_color(Pixel pixel, const Palette& source, const Palette& display) {
    // A colour that is not found gives index 16, still inside `display`.
    return display[palette_index(std::span(source).first(palette_size), color_of(pixel))];
}
