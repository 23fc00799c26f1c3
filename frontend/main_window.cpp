// The main window and its actions: load, edit, save and quit.
#include <unistd.h>

#include <optional>
#include <string_view>

#include "dialogs.h"

namespace {

// The objects of `main_dialog`, in its order.
enum MainObject {
    main_background,
    source_view,
    main_preview,
    source_strip,
    to8_strip,
    load_button,
    exit_button,
    save_tga_button,
    save_to8_button,
    edit_button,
    main_idler,
    main_end
};

constexpr std::array<DIALOG, main_end + 1> main_objects() {
    std::array<DIALOG, main_end + 1> dialog{};
    dialog[main_background] = background();
    dialog[source_view] = image_box(8, 8, view_width, view_height);
    dialog[main_preview] = preview_box();
    dialog[source_strip] = image_box(336, 8, swatch_size, strip_height);
    dialog[to8_strip] = image_box(384, 8, swatch_size, strip_height);
    dialog[load_button] = button(8, 216, "LOAD TGA");
    dialog[exit_button] = button(8, 240, "EXIT");
    dialog[save_tga_button] = button(408, 216, "SAVE TGA");
    dialog[save_to8_button] = button(408, 240, "SAVE TO8");
    dialog[edit_button] = button(408, 264, "EDIT PALETTE");
    dialog[main_idler] = idler();
    dialog[main_end] = end_marker();
    return dialog;
}

auto main_dialog = main_objects();

// Where every selector starts. The empty path stands for the working directory.
constexpr std::string_view memo_path;

void tell(const char* text, const char* button_text) {
    alert(text, "", nullptr, button_text, nullptr, 0, 0);
}

// Esc counts as `no`.
bool confirm(const char* question, const char* yes, const char* no) {
    return alert(question, "", nullptr, yes, no, 0, 0) == 1;
}

// Cancel gives the empty path, on which the engine then fails.
std::string choose_path(const char* title) {
    constexpr int longest_path = 1024;
    std::array<char, 6 * longest_path> path{};  // room even if each character takes six bytes
    memo_path.copy(path.data(), longest_path);
    file_select_ex(title, path.data(), nullptr, longest_path, 512, 256);
    return path.data();
}

// Nothing if the path is taken and the user would rather keep that file.
std::optional<std::string> choose_save_path(const char* title) {
    std::string path = choose_path(title);
    if (access(path.c_str(), F_OK) == 0 && !confirm("Replace file?", "Yes", "No")) {
        return std::nullopt;
    }
    return path;
}

void load_image() {
    if (my_load_tga(choose_path("Load a TGA 320x200 image").c_str()) != 0) {
        // The font would draw the newline as "^".
        tell(error_str.substr(0, error_str.find('\n')).c_str(), "OK");
        return;
    }
    // A short image would leave part of the earlier one showing.
    for (BITMAP* view : {left_image, right_image}) {
        clear_to_color(view, makecol(0, 0, 0));
    }
    redraw_left();
    redraw_palettes();
    redraw_right();
}

void edit_palette() {
    color_dialog_do();
    redraw_right();
    redraw_palettes();
    for (int entry = 0; entry < palette_size; ++entry) {
        palette_to[entry] = to8_value(palette_24b_limited[entry]);
    }
}

void save_tga() {
    const auto path = choose_save_path("Save a TGA 320x200 image");
    if (path && output_tga(path->c_str()) != 0) {
        tell("Save TGA failed !", "Ok");
    }
}

void save_to8() {
    const auto color_path = choose_save_path("Save first COLOR file");
    if (!color_path) {
        return;
    }
    const auto point_path = choose_save_path("Save second POINT file");
    if (point_path && output_to8(color_path->c_str(), point_path->c_str()) != 0) {
        tell("Save TO8 failed !", "Ok");
    }
}

}  // namespace

int main_dialog_do() {
    main_dialog[source_view].dp = left_image;
    main_dialog[main_preview].dp = right_image;
    main_dialog[source_strip].dp = left_pal;
    main_dialog[to8_strip].dp = right_pal;
    prepare_dialog(main_dialog.data());

    switch (do_dialog(main_dialog.data(), no_focus)) {
    case source_view:
    case load_button:
        load_image();
        break;
    case to8_strip:
    case edit_button:
        edit_palette();
        break;
    case exit_button:
        return confirm("Quit?", "OK", "NO") ? -1 : 0;
    case save_tga_button:
        save_tga();
        break;
    case save_to8_button:
        save_to8();
        break;
    }
    return 0;
}
