// The front end: one Allegro window over the engine.
#pragma once

#include <allegro.h>

#include "engine/engine.h"

// ---- startup.cpp --------------------------------------------------------------------------------

constexpr int window_width = 736;
constexpr int window_height = 288;
constexpr int view_width = 320;
constexpr int view_height = 200;
constexpr int swatch_size = 16;
constexpr int strip_height = palette_size * swatch_size;

// Created by `init`; they live until the process ends.
extern BITMAP* left_image;   // the source view
extern BITMAP* right_image;  // the TO8 preview
extern BITMAP* left_pal;     // the strip of source colours
extern BITMAP* right_pal;    // the strip of TO8 colours

// Starts the library and opens the window, or ends the process with status -1.
void init();

// A new black bitmap. Ends the process with status -1 if there is no memory for it.
BITMAP* black_bitmap(int width, int height);

// ---- font_check.cpp -----------------------------------------------------------------------------

// Whether the library can load this font, with all its letters. Call before the library starts.
bool is_usable_font(const char* path);

// ---- views.cpp ----------------------------------------------------------------------------------

// Each draws the engine's current image into its bitmaps, and clears nothing.
void redraw_left();
void redraw_right();
void redraw_palettes();

// The library's pixel value for a colour.
int screen_color(Color color);

// ---- palette_editor.cpp -------------------------------------------------------------------------

// Lets the user edit `palette_24b_limited` until "RETURN" is pressed. Returns 0.
int color_dialog_do();

// ---- main_window.cpp ----------------------------------------------------------------------------

// Shows the main window and carries out one action. Returns -1 to end the run, else 0.
int main_dialog_do();
