#include "engine/platform/web_storage.h"

#ifdef __EMSCRIPTEN__
// web/lib/storage.js: hands the request to the page, which writes at most once at a time.
extern "C" void web_storage_flush();
#endif

namespace engine {

void WebStorage::Flush() {
#ifdef __EMSCRIPTEN__
  web_storage_flush();
#endif
}

}  // namespace engine
