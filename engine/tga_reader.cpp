// From a TGA file to its header and pixels.
//
// Run-length encoded pixel data is a sequence of packets, which pay no heed to rows:
//
//   first byte   followed by            gives
//   1nnnnnnn     one stored pixel       that pixel n + 1 times
//   0nnnnnnn     n + 1 stored pixels    those pixels
#include "tga_reader.h"

#include <algorithm>
#include <filesystem>

#include "file.h"
#include "tga_format.h"

namespace {

constexpr int packet_is_run = 0x80;
constexpr int packet_length = 0x7F;

constexpr int word_alpha = 0x8000;
constexpr int word_red = 0x7C00;
constexpr int word_green = 0x03E0;
constexpr int word_blue = 0x001F;

using Data = std::span<const std::uint8_t>;

File open_for_reading(const char* path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return nullptr;  // fopen would accept it
    }
    return File(std::fopen(path, "rb"));
}

void log_header(const TgaHeader& fields) {
    tga::for_each_field(
        fields, [](int value, const char* label) { std::fprintf(stderr, "%s%d\n", label, value); });
}

// Why an image with this header cannot be read, or null if it can.
const char* refusal(const TgaHeader& fields) {
    if (fields.image_type != tga::uncompressed && fields.image_type != tga::run_length_encoded) {
        return "Can only handle image type 2 and 10";
    }
    if (fields.bits_per_pixel != 16 && fields.bits_per_pixel != 24 && fields.bits_per_pixel != 32) {
        return "Can only handle pixel depths of 16, 24, and 32";
    }
    if (fields.color_map_type != tga::without_color_map &&
        fields.color_map_type != tga::with_color_map) {
        return "Can only handle colour map types of 0 and 1";
    }
    if (fields.width <= 0 || fields.height <= 0) {
        return "Can only handle widths and heights of 1 to 32767";
    }
    return nullptr;
}

int bytes_before_pixels(const TgaHeader& fields) {
    const int id_bytes = static_cast<std::uint8_t>(fields.id_length);
    if (fields.color_map_type == tga::without_color_map) {
        return id_bytes;
    }
    const int entry_bytes = (static_cast<std::uint8_t>(fields.color_map_depth) + 7) / 8;
    return id_bytes + static_cast<std::uint16_t>(fields.color_map_length) * entry_bytes;
}

// Reads in blocks, so that memory follows what the file holds and not what its header claims.
std::vector<std::uint8_t> read_up_to(std::FILE* file, std::size_t limit) {
    constexpr std::size_t block = 256 * 1024;
    std::vector<std::uint8_t> data;
    while (data.size() < limit && !std::feof(file) && !std::ferror(file)) {
        const std::size_t start = data.size();
        data.resize(std::min(limit, start + block));
        data.resize(start + std::fread(&data[start], 1, data.size() - start, file));
    }
    return data;
}

// A stretch of the image. Uncompressed data is a single one, which is not a run.
struct Packet {
    std::size_t first;   // the number of its first pixel
    std::size_t length;  // in pixels
    bool is_run;
    Data stored;
};

// Visits the packets that make the first `count` pixels, dropping any pixels beyond those.
// Returns `count`, or the number of the pixel within which the data ends.
std::size_t for_each_packet(Data data, bool encoded, int pixel_bytes, std::size_t count,
                            auto visit) {
    std::size_t done = 0;
    while (done < count && !data.empty()) {
        std::size_t length = count - done;
        bool is_run = false;
        if (encoded) {
            length = std::min<std::size_t>(length, (data[0] & packet_length) + 1);
            is_run = (data[0] & packet_is_run) != 0;
            data = data.subspan(1);
        }
        const std::size_t stored_bytes = (is_run ? 1 : length) * pixel_bytes;
        if (data.size() < stored_bytes) {
            return done + data.size() / pixel_bytes;
        }
        visit(Packet{done, length, is_run, data.first(stored_bytes)});
        data = data.subspan(stored_bytes);
        done += length;
    }
    return done;
}

void decode_packet(const Packet& packet, int pixel_bytes, std::span<Pixel> image) {
    const auto stretch = image.subspan(packet.first, packet.length);
    const std::uint8_t* stored = packet.stored.data();
    if (packet.is_run) {
        Pixel pixel{};
        MergeBytes(&pixel, stored, pixel_bytes);
        std::ranges::fill(stretch, pixel);
        return;
    }
    for (Pixel& pixel : stretch) {
        MergeBytes(&pixel, stored, pixel_bytes);
        stored += pixel_bytes;
    }
}

Result<std::vector<Pixel>> read_pixels(std::FILE* file, const TgaHeader& fields) {
    const std::size_t count = static_cast<std::size_t>(fields.width) * fields.height;
    const int pixel_bytes = fields.bits_per_pixel / 8;
    const bool encoded = fields.image_type == tga::run_length_encoded;
    // At worst, each encoded pixel is a packet of its own.
    const auto data = read_up_to(file, count * (encoded ? pixel_bytes + 1 : pixel_bytes));

    // A dry run first: the image gets its memory only once all its pixels are known to be there.
    const std::size_t held =
        for_each_packet(data, encoded, pixel_bytes, count, [](const Packet&) {});
    if (held < count) {
        return {.error = "Unexpected end of file at pixel " + std::to_string(held) + "\n"};
    }
    std::vector<Pixel> image(count);
    for_each_packet(data, encoded, pixel_bytes, count,
                    [&](const Packet& packet) { decode_packet(packet, pixel_bytes, image); });
    return {std::move(image)};
}

}  // namespace

void MergeBytes(Pixel* pixel, const std::uint8_t* stored, int count) {
    if (count == 4) {
        *pixel = {stored[2], stored[1], stored[0], stored[3]};
    } else if (count == 3) {
        *pixel = {stored[2], stored[1], stored[0], 0};
    } else if (count == 2) {
        // Each field moves to the top of its byte, so a full one gives 248.
        const int word = stored[1] << 8 | stored[0];
        pixel->red = (word & word_red) >> 7;
        pixel->green = (word & word_green) >> 2;
        pixel->blue = (word & word_blue) << 3;
        pixel->alpha = (word & word_alpha) >> 8;
    }
}

Result<Image> read_tga(const char* path) {
    const File file = open_for_reading(path);
    if (!file) {
        return {.error = "File open failed\n"};
    }

    tga::HeaderBytes bytes;
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) < bytes.size()) {
        return {.error = "Unexpected end of file in header"};
    }
    const TgaHeader fields = tga::decode_header(bytes);
    log_header(fields);
    if (const char* reason = refusal(fields)) {
        return {.error = reason};
    }

    const int skipped = bytes_before_pixels(fields);
    std::fprintf(stderr, "Skip over %d bytes\n", skipped);
    read_up_to(file.get(), skipped);  // and dropped: unlike a seek, this works on any file

    auto decoded = read_pixels(file.get(), fields);
    if (decoded.failed()) {
        return {.error = decoded.error};
    }
    std::fputs("[INFO] now in vm part ;) \n", stderr);
    return {Image{fields, std::move(decoded.value)}};
}
