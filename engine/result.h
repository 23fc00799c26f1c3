#pragma once

#include <string>

// What a step of the load returns: its value, or the text of its failure.
template <typename T>
struct Result {
    T value{};
    std::string error{};

    [[nodiscard]] bool failed() const { return !error.empty(); }
};
