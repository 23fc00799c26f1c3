// Starts the library, opens the window and creates the bitmaps.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "frontend.h"

BITMAP* left_image;
BITMAP* right_image;
BITMAP* left_pal;
BITMAP* right_pal;

namespace {

constexpr int fallback_depth = 16;
constexpr const char* font_file = "8x14t.pcx";

// Needs a started library for its message, which is why `init` reports a failed start through
// stderr.
[[noreturn]] void give_up(const char* message) {
    allegro_message("%s", message);
    std::exit(-1);
}

}  // namespace

BITMAP* black_bitmap(int width, int height) {
    BITMAP* bitmap = create_bitmap(width, height);
    if (bitmap == nullptr) {
        give_up("Not enough memory for a bitmap");
    }
    clear_to_color(bitmap, makecol(0, 0, 0));
    return bitmap;
}

void init() {
    // The check comes before `allegro_init` because it forks, and the child starts the library for
    // itself.
    const bool have_font = is_usable_font(font_file);
    if (allegro_init() != 0) {
        std::fputs("to8convert: cannot start the graphics library. Is there a display?\n", stderr);
        std::exit(-1);
    }
    // A file-size limit should fail a save, not end the run.
    std::signal(SIGXFSZ, SIG_IGN);

    FONT* own_font = have_font ? load_font(font_file, nullptr, nullptr) : nullptr;
    install_keyboard();
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);

    // The depth must be set before the mode, which uses it. A depth of 0 means that the desktop's
    // is unknown.
    const int depth = desktop_color_depth();
    set_color_depth(depth != 0 ? depth : fallback_depth);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, window_width, window_height, 0, 0) != 0) {
        give_up(allegro_error);
    }
    if (own_font != nullptr) {
        font = own_font;
    }
    install_timer();
    install_mouse();

    // These come after the mode is set, because bitmaps and `makecol` values take the colour depth
    // in force when they are made.
    left_image = black_bitmap(view_width, view_height);
    right_image = black_bitmap(view_width, view_height);
    left_pal = black_bitmap(swatch_size, strip_height);
    right_pal = black_bitmap(swatch_size, strip_height);
}
