// Draws the two views and the two palette strips.
//
// A view is a sequence of points, 320 to a line, filled from the image's pixels, top row first.
// The mode alone decides how, whatever the image's width:
//
//   mode   point p shows
//   0      pixel p / 2
//   1, 3   pixel p
//   2      the average of pixels 2p and 2p + 1
#include <algorithm>

#include "frontend.h"

namespace {

Color average(Color a, Color b) {
    return pack_color((red_of(a) + red_of(b)) / 2, (green_of(a) + green_of(b)) / 2,
                      (blue_of(a) + blue_of(b)) / 2);
}

void draw_points(BITMAP* view, std::size_t count, auto color_of_point) {
    const int points = static_cast<int>(std::min<std::size_t>(count, view_width * view_height));
    for (int p = 0; p < points; ++p) {
        putpixel(view, p % view_width, p / view_width, screen_color(color_of_point(p)));
    }
}

// `shade` gives the colour in which this view shows a pixel.
void draw_view(BITMAP* view, int mode, const TgaHeader& size, std::span<const Pixel> image,
               auto shade) {
    const auto pixel = [&](int i) { return shade(image[upright_index(size, i)]); };
    switch (mode) {
    case mode_160_16:
        draw_points(view, image.size() * 2, [&](int p) { return pixel(p / 2); });
        break;
    case mode_320_4:
    case mode_320_16:
        draw_points(view, image.size(), pixel);
        break;
    case mode_640_2:
        draw_points(view, image.size() / 2,
                    [&](int p) { return average(pixel(2 * p), pixel(2 * p + 1)); });
        break;
    }
}

void draw_strip(BITMAP* strip, const Palette& palette) {
    for (int entry = 0; entry < palette_size; ++entry) {
        const int top = entry * swatch_size;
        rectfill(strip, 0, top, swatch_size - 1, top + swatch_size - 1,
                 screen_color(palette[entry]));
    }
}

}  // namespace

int screen_color(Color color) {
    return makecol(red_of(color), green_of(color), blue_of(color));
}

void redraw_left() {
    draw_view(left_image, to8_mode, header, pixels, color_of);
}

void redraw_right() {
    draw_view(right_image, to8_mode, header, pixels,
              [](Pixel pixel) { return display_color(pixel, palette_24b, palette_24b_limited); });
}

void redraw_palettes() {
    draw_strip(left_pal, palette_24b);
    draw_strip(right_pal, palette_24b_limited);
}
