/*
 * Copies the window's share of the parsed command line into a DesktopOptions; inputScript stays
 * null here.
 */
#include "app/desktop_options.h"

#include "tools/lido/options.h"

namespace lido {

DesktopOptions DesktopOptions::From(const Options& options) {
  DesktopOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.gles = options.gles;
  window.screenshotFile = options.screenshot;
  // Without a count the default of 60 frames stands.
  if (options.afterFrames) window.screenshotAfterFrames = static_cast<int>(*options.afterFrames);
  window.screenshotFolder = options.screenshotDir;
  // "runs/a.txt" gives "runs"; a bare file name gives an empty path, so shots land in the working
  // directory.
  window.inputScriptFolder = std::filesystem::path(options.inputScript).parent_path();
  window.recordInput = options.recordInput;
  return window;
}

}  // namespace lido
