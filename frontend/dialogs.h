// What the two dialogs have in common: their kinds of objects and their colours.
#pragma once

#include "frontend.h"

constexpr int no_focus = -1;

constexpr DIALOG object(DIALOG_PROC procedure, int x, int y, int w, int h, int flags = 0,
                        const char* text = nullptr) {
    // The library only reads the text.
    return {procedure, x, y, w, h, 0, 0, 0, flags, 0, 0, const_cast<char*>(text), nullptr, nullptr};
}

constexpr DIALOG background() {
    return object(d_shadow_box_proc, 0, 0, window_width, window_height, D_DISABLED);
}

constexpr DIALOG button(int x, int y, const char* text) {
    return object(d_button_proc, x, y, 128, 16, D_EXIT, text);
}

// Shows the bitmap in its `dp`. A click on it closes the dialog.
constexpr DIALOG image_box(int x, int y, int w, int h) {
    return object(d_icon_proc, x, y, w, h, D_EXIT);
}

// The TO8 preview, which must not move when one dialog gives way to the other.
constexpr DIALOG preview_box() {
    return image_box(408, 8, view_width, view_height);
}

// Keeps a waiting dialog from taking a whole processor.
constexpr DIALOG idler() {
    return object(d_yield_proc, 0, 0, 0, 0);
}

constexpr DIALOG end_marker() {
    return {};
}

// Call before each run. The library's alerts and file selectors take the same colours.
inline void prepare_dialog(DIALOG* dialog) {
    gui_fg_color = makecol(0, 0, 0);
    gui_mg_color = makecol(128, 128, 128);
    gui_bg_color = makecol(200, 200, 200);
    set_dialog_color(dialog, gui_fg_color, gui_bg_color);
    clear_keybuf();
}
