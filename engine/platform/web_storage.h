#pragma once

namespace engine {

// The data folder of the browser build lives in memory, mirrored to the browser's own storage
// by the page. Flush asks the page to write the folder out now, so that a save survives the tab
// being closed. Everywhere else the files are on disk already, and Flush does nothing.
class WebStorage {
 public:
  static void Flush();
};

}  // namespace engine
