// The TGA export: uncompressed, 32 bits per pixel, with the source's size and row order.
#include "engine.h"
#include "safe_save.h"
#include "tga_format.h"

namespace {

constexpr int opaque = 255;

void write_header(std::FILE* file, const TgaHeader& source) {
    const tga::HeaderBytes bytes = tga::encode_header({
        .image_type = tga::uncompressed,
        .width = source.width,
        .height = source.height,
        .bits_per_pixel = 32,
        .descriptor = static_cast<std::int8_t>(source.descriptor & tga::top_row_first),
    });
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}

void write_pixel(std::FILE* file, Color color, int alpha) {
    std::putc(blue_of(color), file);
    std::putc(green_of(color), file);
    std::putc(red_of(color), file);
    std::putc(alpha, file);
}

// Without alpha a pixel's fourth byte means nothing, yet other tools would take 0 as transparent.
bool has_alpha(const TgaHeader& source) {
    return source.bits_per_pixel == 32 ||
           (source.bits_per_pixel == 16 && (source.descriptor & tga::attribute_bits) != 0);
}

}  // namespace

int output_tga(const char* path) {
    const SaveResult result = save_files({path}, [](Streams files) {
        write_header(files[0], header);
        const bool keep_alpha = has_alpha(header);
        for (const Pixel& pixel : pixels) {
            write_pixel(files[0], display_color(pixel, palette_24b, palette_24b_limited),
                        keep_alpha ? pixel.alpha : opaque);
        }
    });
    if (result == SaveResult::cannot_open) {
        std::fputs("Failed to open outputfile\n", stderr);
    }
    return result == SaveResult::saved ? 0 : -1;
}
