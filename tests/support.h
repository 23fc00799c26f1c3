// Test pictures, built by hand so that they owe nothing to the code under test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes front, const Bytes& back);
Bytes slice(const Bytes& bytes, std::size_t start, std::size_t length);

Bytes read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const Bytes& bytes);

// Each name in the working directory, with the contents of those that are regular files.
std::map<std::string, Bytes> folder_contents();

constexpr int bottom_first = 0x00;
constexpr int top_first = 0x20;

struct Format {
    int width = 1;
    int height = 1;
    int type = 2;
    int bits = 24;
    int descriptor = top_first;
    int id_length = 0;
    int map_type = 0;
    int map_length = 0;
    int map_depth = 0;
};

Bytes tga_header(const Format& format);

// A 24-bit TGA of colours written as 0xRRGGBB, in file order. The last one fills what is left.
Bytes picture(int width, int height, const std::vector<int>& colors, int descriptor = top_first);

// The colours 0, 1, 2... At the start of a picture, they make each its own palette index.
std::vector<int> counting(int count);

// Writes a file and returns the result of loading it.
int load(const Bytes& file);

// Gives each test an empty working directory and an engine that has loaded nothing.
struct EngineTest : testing::Test {
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder;
};
