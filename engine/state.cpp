/*
 * Holds the one current image, which loads replace and saves read.
 */
#include "engine.h"

TgaHeader header;
std::vector<Pixel> pixels;
int to8_mode = mode_160_16;
int col_num = 1;
Palette palette_24b;
Palette palette_24b_limited;
std::array<int, palette_size> palette_to;
std::string error_str;
