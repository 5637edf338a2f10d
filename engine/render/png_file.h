#pragma once

namespace engine {

// How a screenshot meets its file: a new file only (a script's shots, F12's), or in place of an
// earlier picture that the command line named and checked (--screenshot).
enum class PngFile { CreateNew, Replace };

}  // namespace engine
