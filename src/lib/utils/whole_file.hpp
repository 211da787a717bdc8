#pragma once

#include "engine/core/whole_file.hpp"

namespace quillo {

using engine::fileExists;
using engine::readFile;
using engine::removeUnfinished;
using engine::replaceFile;

} // namespace quillo
