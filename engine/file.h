#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A stream that is closed by its owner's scope.
using File = std::unique_ptr<std::FILE, FileCloser>;
