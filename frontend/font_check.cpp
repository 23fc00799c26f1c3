// Tells whether a font file is safe to load.
//
// The library crashes on a picture in which it finds no glyph cell, and many a damaged file reads
// as one. So the file is tried in a child process first.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "frontend.h"

namespace {

constexpr int patience_seconds = 3;

[[noreturn]] void try_font(const char* path) {
    // A crash here must leave no message and no core file.
    close(STDERR_FILENO);
    const rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    alarm(patience_seconds);

    install_allegro(SYSTEM_NONE, &errno, nullptr);
    FONT* candidate = load_font(path, nullptr, nullptr);
    // A file that was cut short loads, but lacks the letters that the dialogs are written in.
    const bool usable = candidate != nullptr && get_font_range_end(candidate, -1) >= 'z';
    std::_Exit(usable ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace

bool is_usable_font(const char* path) {
    if (access(path, R_OK) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        try_font(path);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == EXIT_SUCCESS;
}
