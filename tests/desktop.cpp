/*
 * Plays the user of the program on a private Xvfb display. Input goes out through `xdotool`
 * commands, and the screen is read back from the file in which Xvfb keeps it. Text is found by
 * drawing it with the library's font into a memory bitmap and searching a screenshot for that
 * pattern. Conditions are polled by one loop, which throws after 20 seconds. Call `start_display`
 * first, since both the program and `xdotool` find the display through the environment.
 */
#include "desktop.h"

#include <allegro.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The display is as large as the window, so both have the same coordinates.
constexpr int width = 736;
// The size is written out again in the Xvfb command, and its half in `launch`; keep them in step.
constexpr int height = 288;
constexpr int black = 0x000000;
// The background that `prepare_dialog` sets: 200 is 0xC8.
constexpr int light_grey = 0xC8C8C8;
constexpr int glyph_size = 8;

// Tests the condition before the clock, so one that already holds returns without a sleep.
void wait_until(const std::string& what, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("Waited in vain for " + what);
        }
        std::this_thread::sleep_for(10ms);
    }
}

// Xvfb keeps its screen in a file, which ends in the pixels.
std::vector<int> screenshot() {
    // One int for each point, as a screen of depth 24 stores 32 bits a pixel. Reading back from
    // the end avoids having to know the length of what precedes the pixels.
    std::vector<int> points(width * height);
    const auto size = static_cast<std::streamsize>(points.size() * sizeof(int));
    std::ifstream file("display/Xvfb_screen0", std::ios::binary);
    if (!file.seekg(-size, std::ios::end).read(reinterpret_cast<char*>(points.data()), size)) {
        throw std::runtime_error("Cannot read the screen");
    }
    return points;
}

int color_at(const std::vector<int>& shot, Point point) {
    // The top byte carries no colour at depth 24.
    return shot[point.y * width + point.x] & 0xFFFFFF;
}

// Does no bounds check: the pattern must fit on the screen at `corner`, as the loops in
// `find_text` ensure.
bool shows(const std::vector<int>& shot, Point corner, BITMAP* pattern) {
    for (int y = 0; y < pattern->h; ++y) {
        for (int x = 0; x < pattern->w; ++x) {
            if (color_at(shot, {corner.x + x, corner.y + y}) != getpixel(pattern, x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The pattern includes the paper around the letters, so the same text in swapped colours does not
// match. The topmost match wins, then the leftmost; text wider than the screen is never found.
std::optional<Point> find_text(const std::string& text, int ink, int paper) {
    const std::unique_ptr<BITMAP, decltype(&destroy_bitmap)> pattern(
        create_bitmap_ex(32, text_length(font, text.c_str()), glyph_size), destroy_bitmap);
    textout_ex(pattern.get(), font, text.c_str(), 0, 0, ink, paper);
    const std::vector<int> shot = screenshot();
    for (int y = 0; y + pattern->h <= height; ++y) {
        for (int x = 0; x + pattern->w <= width; ++x) {
            if (shows(shot, {x, y}, pattern.get())) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

void hold_button(Point point, const std::function<bool()>& seen) {
    xdotool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) +
            " mousedown 1");
    wait_until("the press to show", seen);
    xdotool("mouseup 1");
}

}  // namespace

Process::Process(const std::string& command, int stop_with) : pid(fork()), stop_signal(stop_with) {
    if (pid < 0) {
        throw std::runtime_error("Cannot start " + command);
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // in case the test itself is killed
        // `exec` replaces the shell, so `pid` is the command itself and gets the signals meant for
        // it.
        execlp("sh", "sh", "-c", ("exec " + command).c_str(), nullptr);
        // Reached if the shell cannot be started. `_Exit` skips the exit handlers and buffered
        // output copied from the parent.
        std::_Exit(127);
    }
}

Process::~Process() {
    if (pid > 0) {
        kill(pid, stop_signal);
        waitpid(pid, nullptr, 0);
    }
}

int Process::exit_status() {
    int status = 0;
    // With WNOHANG, `waitpid` gives 0 while the child runs, which keeps the polling going.
    wait_until("the program to end", [&] { return waitpid(pid, &status, WNOHANG) == pid; });
    // The child has been reaped and its number may be reused, so the destructor must not signal
    // it. Call this function once.
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::unique_ptr<Process> start_display() {
    std::filesystem::create_directory("display");
    // With `-displayfd 1` the server picks a free number and prints it, here into a file.
    // `-noreset` keeps it from resetting when its last client leaves, as each `xdotool` call soon
    // does. SIGTERM lets it remove its lock file.
    auto server = std::make_unique<Process>(
        "Xvfb -displayfd 1 -screen 0 736x288x24 -fbdir display -noreset >display/number", SIGTERM);
    std::string number;
    wait_until("the display", [&] {
        std::ifstream file("display/number");
        return std::getline(file, number).good();  // true only for a whole line
    });
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return server;
}

// The pointer first goes to a corner, so that finding it at 368, 144, half of 736 by 288, shows
// that the library has moved it.
std::unique_ptr<Process> launch(const std::string& command) {
    // A moment after its window opens, the library puts the pointer in the middle, which would
    // undo a move made before then.
    xdotool("mousemove 700 280");
    auto program = std::make_unique<Process>(command);
    wait_until("the pointer to be centred", [] {
        return std::system("xdotool getmouselocation | grep -q '^x:368 y:144 '") == 0;
    });
    return program;
}

void see(Point point, int color) {
    wait_until("the colour at " + std::to_string(point.x) + ", " + std::to_string(point.y),
               [&] { return color_at(screenshot(), point) == color; });
}

Point see(const std::string& text) {
    Point corner{};
    wait_until('"' + text + '"', [&] {
        const auto found = find_text(text, black, light_grey);
        corner = found.value_or(corner);
        return found.has_value();
    });
    return corner;
}

void click(const std::string& label) {
    // Just right of the label, where the pointer does not hide it.
    const Point corner = see(label);
    hold_button({corner.x + text_length(font, label.c_str()) + 2, corner.y + 4},
                [&] { return find_text(label, light_grey, black).has_value(); });
}

void click(Point point, Point changing) {
    // Taken before the press, or the change could already be in it and the wait would fail.
    const int before = color_at(screenshot(), changing);
    hold_button(point, [&] { return color_at(screenshot(), changing) != before; });
}

// Waits for the title first, so that no key is typed before the selector is open.
void choose(const std::string& title, const std::string& name) {
    see(title);
    xdotool("type " + name);
    xdotool("key Return");
}

// The arguments pass through a shell, so spaces split them and special characters need quoting.
void xdotool(const std::string& arguments) {
    if (std::system(("xdotool " + arguments).c_str()) != 0) {
        throw std::runtime_error("xdotool " + arguments + " failed");
    }
}
