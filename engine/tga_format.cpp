/*
 * Converts the header between bytes and fields through one shared field walk, so both directions
 * agree on order and widths, and maps upright pixel numbers to file order.
 */
#include "tga_format.h"

TgaHeader tga::decode_header(const HeaderBytes& bytes) {
    TgaHeader fields;
    std::size_t next = 0;
    for_each_field(fields, [&]<typename Field>(Field& field, const char* /*label*/) {
        int value = 0;
        for (std::size_t byte = 0; byte < sizeof(Field); ++byte) {
            // Bytes 0x40, 0x01 give 0x40 | 0x01 << 8 = 320.
            value |= bytes[next++] << 8 * byte;
        }
        field = static_cast<Field>(value);
    });
    return fields;
}

tga::HeaderBytes tga::encode_header(const TgaHeader& fields) {
    HeaderBytes bytes{};
    std::size_t next = 0;
    for_each_field(fields, [&](auto field, const char* /*label*/) {
        for (std::size_t byte = 0; byte < sizeof(field); ++byte) {
            bytes[next++] = static_cast<std::uint8_t>(field >> 8 * byte);
        }
    });
    return bytes;
}

std::size_t upright_index(const TgaHeader& image, std::size_t i) {
    if (image.descriptor & tga::top_row_first) {
        return i;
    }
    const std::size_t row = i / image.width;
    const std::size_t column = i % image.width;
    // In a 4 x 3 image stored bottom row first, pixel 1 is at (3 - 1 - 0) * 4 + 1 = 9.
    return (image.height - 1 - row) * image.width + column;
}
