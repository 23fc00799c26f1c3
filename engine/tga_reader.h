#pragma once

#include "engine.h"
#include "result.h"

struct Image {
    TgaHeader header;
    std::vector<Pixel> pixels;  // in file order, never empty
};

// Checks and decodes a TGA file, and logs its header. Throws std::bad_alloc if memory runs out.
Result<Image> read_tga(const char* path);
