// What the TGA reader and the TGA writer both know of the format.
//
//   header       18 bytes: the fields of `for_each_field`, low byte first
//   image ID     `id_length` bytes
//   colour map   if `color_map_type` is 1: `color_map_length` entries of `color_map_depth` bits
//   pixel data   row after row, each from left to right
//
//   bits   stored pixel
//   32     blue, green, red, alpha
//   24     blue, green, red
//   16     one word, low byte first: ARRRRRGG GGGBBBBB
#pragma once

#include "engine.h"

namespace tga {

constexpr std::size_t header_size = 18;

// Values of `color_map_type`.
constexpr int without_color_map = 0;
constexpr int with_color_map = 1;

// Values of `image_type`.
constexpr int uncompressed = 2;
constexpr int run_length_encoded = 10;

// Masks of `descriptor`.
constexpr int attribute_bits = 0x0F;  // how many bits of a pixel are alpha
constexpr int top_row_first = 0x20;

// Calls `visit(field, label in the log)` for each field of a header, in file order.
void for_each_field(auto& fields, auto visit) {
    // clang-format off
    visit(fields.id_length,        "ID length:         ");
    visit(fields.color_map_type,   "Colourmap type:    ");
    visit(fields.image_type,       "Image type:        ");
    visit(fields.color_map_origin, "Colour map offset: ");
    visit(fields.color_map_length, "Colour map length: ");
    visit(fields.color_map_depth,  "Colour map depth:  ");
    visit(fields.x_origin,         "X origin:          ");
    visit(fields.y_origin,         "Y origin:          ");
    visit(fields.width,            "Width:             ");
    visit(fields.height,           "Height:            ");
    visit(fields.bits_per_pixel,   "Bits per pixel:    ");
    visit(fields.descriptor,       "Descriptor:        ");
    // clang-format on
}

using HeaderBytes = std::array<std::uint8_t, header_size>;

TgaHeader decode_header(const HeaderBytes& bytes);
HeaderBytes encode_header(const TgaHeader& fields);

}  // namespace tga
