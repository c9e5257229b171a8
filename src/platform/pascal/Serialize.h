// The compiled form on disk: a versioned binary image of a Program. Loading
// checks every count, index, operand and jump, so a damaged or hostile file
// is refused with a message instead of being run.
#pragma once

#include "platform/pascal/Program.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pascal {

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr uint32_t kCompiledVersion = 3;

std::string saveProgram(const Program& program);
// Throws LoadError.
std::unique_ptr<Program> loadProgram(std::string_view bytes);

// Static cells a value of the type holds (saturating); bounds the memory a
// declaration may ask for.
int64_t staticCells(const std::vector<TypeDesc>& types, int32_t type);
constexpr int64_t kMaxStaticCells = int64_t(1) << 26;

} // namespace pascal
