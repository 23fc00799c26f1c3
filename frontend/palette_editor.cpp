// The palette editor: sets the three levels of each entry of the display palette.
#include <cstdio>

#include "dialogs.h"

namespace {

// The objects of `color_dialog`, in its order.
enum EditorObject {
    editor_background,
    first_swatch,
    // The swatches take consecutive indices, so a swatch's index minus `first_swatch` is its
    // palette entry.
    last_swatch = first_swatch + palette_size - 1,
    current_swatch,
    red_slider,
    green_slider,
    blue_slider,
    editor_preview,
    info_line,
    return_button,
    red_label,
    green_label,
    blue_label,
    editor_idler,
    editor_end
};

std::array<BITMAP*, palette_size> colors;  // the swatches, created on the first visit
// The entry being edited. It outlives a visit, so the editor reopens on the entry it was left on.
int current_col = 0;
// The info line's object points into this buffer, so new text here shows at its next redraw.
std::array<char, 256> info = {"index:0 val:000"};

// Declared ahead because `slider` needs its address, while its body needs the finished
// `color_dialog`.
int slider_cb(void* /*data*/, int /*value*/);

DIALOG slider(int y) {
    DIALOG record = object(d_slider_proc, 32, y, 256, 16);
    // The highest position, so that `d2` can index `my_gamma`.
    record.d1 = my_gamma.size() - 1;
    record.dp2 = reinterpret_cast<void*>(slider_cb);
    return record;
}

// Leaves the swatches and the preview without bitmaps, which cannot be created until the library
// runs; `color_dialog_do` fills them in.
std::array<DIALOG, editor_end + 1> editor_objects() {
    std::array<DIALOG, editor_end + 1> dialog{};
    dialog[editor_background] = background();
    for (int entry = 0; entry < palette_size; ++entry) {
        dialog[first_swatch + entry] =
            image_box(8, 8 + entry * swatch_size, swatch_size, swatch_size);
    }
    dialog[current_swatch] = object(d_icon_proc, 32, 8, swatch_size, swatch_size);
    dialog[red_slider] = slider(32);
    dialog[green_slider] = slider(56);
    dialog[blue_slider] = slider(80);
    dialog[editor_preview] = preview_box();
    dialog[info_line] = object(d_text_proc, 56, 8, 160, 8, 0, info.data());
    dialog[return_button] = button(32, 104, "RETURN");
    dialog[red_label] = object(d_text_proc, 296, 32, 64, 16, 0, "Red");
    dialog[green_label] = object(d_text_proc, 296, 56, 64, 16, 0, "Green");
    dialog[blue_label] = object(d_text_proc, 296, 80, 64, 16, 0, "Blue");
    dialog[editor_idler] = idler();
    dialog[editor_end] = end_marker();
    return dialog;
}

auto color_dialog = editor_objects();

// Shows one hexadecimal level per channel, red first, whereas `palette_to` has blue on top: red
// 203, green 100 and blue 100 give 711.
void info_rebuild(int entry) {
    const Color color = palette_24b_limited[entry];
    std::snprintf(info.data(), info.size(), "index:%02d val:%01X%01X%01X", entry,
                  pal_conv(red_of(color)), pal_conv(green_of(color)), pal_conv(blue_of(color)));
}

// Brings the swatches, the preview and the info line in step with the display palette.
void show_palette() {
    for (int entry = 0; entry < palette_size; ++entry) {
        clear_to_color(colors[entry], screen_color(palette_24b_limited[entry]));
    }
    redraw_right();
    info_rebuild(current_col);
}

// `slider_cb` reads all three positions, so set them whenever `current_col` changes. Otherwise
// moving one slider would give the new entry the old entry's other two levels.
void set_sliders(Color color) {
    color_dialog[red_slider].d2 = pal_conv(red_of(color));
    color_dialog[green_slider].d2 = pal_conv(green_of(color));
    color_dialog[blue_slider].d2 = pal_conv(blue_of(color));
}

// The library has already stored the new position in the slider's `d2`, so the arguments are not
// needed. `palette_to` stays behind until `edit_palette` updates it after the editor closes.
int slider_cb(void* /*data*/, int /*value*/) {
    palette_24b_limited[current_col] =
        pack_color(my_gamma[color_dialog[red_slider].d2], my_gamma[color_dialog[green_slider].d2],
                   my_gamma[color_dialog[blue_slider].d2]);
    show_palette();
    return D_REDRAW;
}

}  // namespace

// Each pass shows the dialog once. A click on a swatch closes it, and the next pass reopens it on
// that entry; a click on the preview reopens it as it was.
int color_dialog_do() {
    static bool first = true;
    if (first) {
        for (int entry = 0; entry < palette_size; ++entry) {
            colors[entry] = black_bitmap(swatch_size, swatch_size);
            color_dialog[first_swatch + entry].dp = colors[entry];
        }
        first = false;
    }

    while (true) {
        color_dialog[current_swatch].dp = colors[current_col];
        color_dialog[editor_preview].dp = right_image;
        set_sliders(palette_24b_limited[current_col]);
        show_palette();
        prepare_dialog(color_dialog.data());

        const int closed_by = popup_dialog(color_dialog.data(), no_focus);
        if (closed_by == return_button) {
            return 0;
        }
        if (closed_by >= first_swatch && closed_by <= last_swatch) {
            current_col = closed_by - first_swatch;
        }
    }
}
