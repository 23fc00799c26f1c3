// A private X display, and a user's eyes and hands on it.
// Whatever waits does so for a condition, and throws if that has not come about by a deadline.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <memory>
#include <string>

// A child process. If it is still running at the end of its scope, it gets `stop_signal`.
class Process {
public:
    explicit Process(const std::string& command, int stop_with = SIGKILL);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Waits for its end. A signal counts as in the shell: 128 plus its number.
    int exit_status();

private:
    pid_t pid;
    int stop_signal;
};

// Starts an X server under a free number, with its files in the working directory.
// It is the DISPLAY of all that starts from then on.
std::unique_ptr<Process> start_display();

// Starts the program on that display, and waits until it is ready for the mouse.
std::unique_ptr<Process> launch(const std::string& command);

struct Point {
    int x, y;
};

// Waits until a point has a colour, written 0xRRGGBB.
void see(Point point, int color);
// Waits until a text shows in the built-in font, black on light grey. Returns its top left corner.
Point see(const std::string& text);

// The program polls the mouse, so the button is held until the screen shows that it was noticed:
// until the label is inverted, or until the point `changing` changes.
void click(const std::string& label);
void click(Point point, Point changing);

// Waits for a file selector and enters a name.
void choose(const std::string& title, const std::string& name);

void xdotool(const std::string& arguments);
