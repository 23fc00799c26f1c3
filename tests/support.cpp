/*
 * Builds TGA files byte by byte and gives each test its own folder and a reset engine. The
 * pictures take the same way as a user's file: load() writes the bytes to disk and has my_load_tga
 * read them. Paths are relative to the working directory, which belongs to the whole process, so
 * SetUp must have entered the temporary folder before a helper touches a file.
 */
#include "support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>

namespace fs = std::filesystem;

namespace {

Bytes little_endian(int value, int size) {
    Bytes bytes;
    for (int i = 0; i < size; ++i) {
        // Storing into a byte keeps the low eight bits: 320 in two bytes becomes 0x40, 0x01.
        bytes.push_back(value >> 8 * i);
    }
    return bytes;
}

}  // namespace

// Taking `front` by value lets a caller move a growing buffer in, so that appending need not copy
// it.
Bytes operator+(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

Bytes slice(const Bytes& bytes, std::size_t start, std::size_t length) {
    Bytes part;
    for (std::size_t i = start; i < start + length; ++i) {
        // at() throws past the end, so a file that is too short fails the test instead of giving a
        // shorter slice.
        part.push_back(bytes.at(i));
    }
    return part;
}

Bytes read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    std::ranges::copy(bytes, std::ostreambuf_iterator<char>(file));
}

std::map<std::string, Bytes> folder_contents() {
    std::map<std::string, Bytes> contents;
    for (const auto& entry : fs::directory_iterator(".")) {
        // The status is that of the entry itself, not of a link's target. Links, folders and pipes
        // get empty contents, and a pipe is not opened, which could block.
        const bool regular = fs::is_regular_file(entry.symlink_status());
        contents[entry.path().filename()] = regular ? read_file(entry) : Bytes{};
    }
    return contents;
}

Bytes tga_header(const Format& format) {
    return little_endian(format.id_length, 1) + little_endian(format.map_type, 1) +
           little_endian(format.type, 1) + Bytes{0, 0} + little_endian(format.map_length, 2) +
           little_endian(format.map_depth, 1) + Bytes{0, 0, 0, 0} + little_endian(format.width, 2) +
           little_endian(format.height, 2) + little_endian(format.bits, 1) +
           little_endian(format.descriptor, 1);
}

Bytes picture(int width, int height, const std::vector<int>& colors, int descriptor) {
    Bytes file = tga_header({.width = width, .height = height, .descriptor = descriptor});
    for (int i = 0; i < width * height; ++i) {
        file =
            std::move(file) + little_endian(i < std::ssize(colors) ? colors[i] : colors.back(), 3);
    }
    return file;
}

std::vector<int> counting(int count) {
    std::vector<int> colors(count);
    std::iota(colors.begin(), colors.end(), 0);
    return colors;
}

int load(const Bytes& file) {
    write_file("in.tga", file);
    const int result = my_load_tga("in.tga");
    // Removed again so that the file does not turn up in folder_contents().
    fs::remove("in.tga");
    return result;
}

void EngineTest::SetUp() {
    // mkdtemp writes the final name over the X's, so the string is read only after the call.
    std::string name = fs::temp_directory_path() / "to8convert-test-XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder = name;
    fs::current_path(folder);

    header = {};
    pixels.clear();
    // Some widths leave the mode as it was, so without this reset a test could depend on the one
    // before it.
    to8_mode = 0;
    col_num = 1;
    palette_24b = {};
    palette_24b_limited = {};
    palette_to = {};
    error_str.clear();
}

void EngineTest::TearDown() {
    // The process has to leave the folder before it is deleted.
    fs::current_path(folder.parent_path());
    fs::remove_all(folder);
}
