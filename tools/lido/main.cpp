#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/lido/options.h"
#include "tools/lido/run_stats.h"

// The game's one binary: the desktop game, or the same game headless (tests, autoplay,
// balance runs).
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const lido::ParseResult parsed = lido::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "lido: " << parsed.error << "\n";
    return 2;
  }
  const lido::Options& options = parsed.options;
  if (options.help) {
    std::cout << lido::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "lido 0.1.0\n";
    return 0;
  }
  std::cerr << "lido: the club scene is not built yet\n";
  return 1;
}
