// Times a whole load against stb_image's bare decoding of the same file, and the preview.
#include <malloc.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "frontend/frontend.h"

namespace {

// `what` completes the printed message, as in "Could not load".
void require(bool holds, const char* what) {
    if (!holds) {
        std::printf("Could not %s\n", what);
        std::exit(EXIT_FAILURE);
    }
}

// Pixel art, 200 rows of strokes that are 1 to 16 pixels long.
void write_picture(const char* path, int width, int colors, bool run_length_encoded) {
    // The fixed seed repeats the same strokes on each run, so timings can be compared between
    // runs.
    std::mt19937 random(8);
    std::vector<std::array<std::uint8_t, 3>> art;
    while (std::ssize(art) < width * 200) {
        // Sixteen colours give shades 0, 17, 34 up to 255, so a picture holds at most `colors`
        // distinct colours and stays within the limit of its mode.
        const auto shade = static_cast<std::uint8_t>(random() % colors * 17);
        // The last stroke may overshoot; only the first width x 200 pixels are written.
        art.insert(art.end(), random() % 16 + 1, {shade, 128, static_cast<std::uint8_t>(~shade)});
    }
    stbi_write_tga_with_rle = run_length_encoded ? 1 : 0;
    require(stbi_write_tga(path, width, 200, 3, art.data()) != 0, "write the picture");
}

double median_microseconds(auto work) {
    // An odd count leaves a true middle, entry 500 after sorting, which a few interrupted runs
    // hardly shift.
    std::vector<double> times(1001);
    for (double& time : times) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        time = std::chrono::duration<double, std::micro>(end - start).count();
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void time_load(const char* path, bool run_length_encoded) {
    write_picture(path, 320, 16, run_length_encoded);
    const double ours = median_microseconds([&] { require(my_load_tga(path) == 0, "load"); });
    const double theirs = median_microseconds([&] {
        int width = 0;
        int height = 0;
        stbi_uc* decoded = stbi_load(path, &width, &height, nullptr, 0);
        require(decoded != nullptr, "decode");
        // Freeing is timed too, since my_load_tga also releases the image it replaces.
        stbi_image_free(decoded);
    });
    std::printf("%s: my_load_tga %.0f us, stbi_load %.0f us, ratio %.2f (limit 1.5)\n",
                run_length_encoded ? "run-length" : "raw", ours, theirs, ours / theirs);
}

void time_preview(const char* path, int width, int colors) {
    write_picture(path, width, colors, false);
    require(my_load_tga(path) == 0, "load");
    std::printf("mode %d: redraw_right %.0f us (limit 2000)\n", to8_mode,
                median_microseconds(redraw_right));
}

}  // namespace

int main() {
    // Freed buffers stay with the process, or page faults would swamp what is measured.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // The 256,000 bytes of a 320 x 200 image stay below this threshold, so they come from the
    // reusable heap and not from a fresh mapping.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // Each load logs its header and palette, and showing that on a terminal would be timed as
    // well.
    require(std::freopen("/dev/null", "w", stderr) != nullptr, "silence the log");
    std::setbuf(stderr, nullptr);  // unbuffered, as in the program

    // The process id keeps simultaneous runs from overwriting each other's picture.
    const std::string path = std::filesystem::temp_directory_path() /
                             ("to8convert-benchmark-" + std::to_string(getpid()) + ".tga");
    time_load(path.c_str(), false);
    time_load(path.c_str(), true);

    require(install_allegro(SYSTEM_NONE, &errno, std::atexit) == 0, "start the library");
    set_color_depth(32);
    right_image = black_bitmap(view_width, view_height);
    // Width and colour count lead the four loads to modes 0, 1, 2 and 3 in turn.
    time_preview(path.c_str(), 160, 16);
    time_preview(path.c_str(), 320, 4);
    time_preview(path.c_str(), 640, 2);
    time_preview(path.c_str(), 320, 16);
    std::remove(path.c_str());
}
