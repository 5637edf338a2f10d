/*
 * Walks the arguments once, storing each recognised option straight into the caller's struct and
 * handing unknown words back in their order. A bad value ends the walk at once, so options read
 * before it are already stored. Fields that no option names keep what the caller put there.
 */
#include "app/desktop_options.h"

#include <charconv>

namespace lido {

namespace {

// True only if the whole text is one number that fits an int: "60" passes, while "", "60x" and "
// 60" fail.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& out, std::vector<std::string>& rest,
                           std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // the value again as an option.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--gles") {
      out.gles = true;
    } else if (a == "--window") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // Splits at the first x, so "540x960x2" fails on the leftover in "960x2".
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        error = "--window wants a size like 540x960, got \"" + v + "\"";
        return false;
      }
      out.width = w;
      out.height = h;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.screenshotFile = v;
    } else if (a == "--after-frames") {
      if (!value(v)) return false;
      int n = 0;
      if (!ParseInt(v, n) || n < 1) {
        error = "--after-frames wants a frame count of 1 or more, got \"" + v + "\"";
        return false;
      }
      out.screenshotAfterFrames = n;
    } else if (a == "--screenshot-dir") {
      if (!value(v)) return false;
      out.screenshotFolder = v;
    } else {
      rest.push_back(a);
    }
  }
  return true;
}

}  // namespace lido
