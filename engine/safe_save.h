#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <span>

enum class SaveResult { saved, cannot_open, cannot_write };

using Streams = std::span<std::FILE* const>;

// Creates or replaces all the files in `paths`, or none of them. `write` gets a stream for each
// path, in the same order, and need not check them for errors.
//
// Symbolic links are followed, and a replaced file keeps its permissions. Refused are anything but
// a regular file, a file that the user may not write, and two paths to one file.
SaveResult save_files(std::initializer_list<const char*> paths,
                      const std::function<void(Streams)>& write);
