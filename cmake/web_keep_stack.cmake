# Keeps the C stack of the frames below emscripten_set_main_loop alive in lido.js.
#   cmake -DJS_FILE=<lido.js> -P web_keep_stack.cmake
#
# DesktopApp::Run on the web starts the browser's frame loop and leaves the call chain with the
# JavaScript exception "unwind", so that the objects its callers built stay where they are for
# the frames to use. With C++ exceptions on (the build needs them), each call that may throw
# goes through an invoke_* wrapper of emscripten 3.1.6 that resets the stack pointer for any
# exception passing through it, "unwind" too: the next frame would then reuse, and overwrite,
# the stack memory of the engine and the window. Only a C++ exception (a number) needs the
# reset, as its catch continues on that stack; every other exception leaves the call chain
# for good, so the wrappers here rethrow it first.
file(READ "${JS_FILE}" js)
set(reset_first "stackRestore\\(sp\\);([\n ]*)if ?\\(e ?!== ?e ?\\+ ?0\\) ?throw e;")
set(throw_first "if ?\\(e ?!== ?e ?\\+ ?0\\) ?throw e;[\n ]*stackRestore\\(sp\\);")
if(js MATCHES "${reset_first}")
  string(REGEX REPLACE "${reset_first}" "if(e!==e+0)throw e;\\1stackRestore(sp);" js "${js}")
  file(WRITE "${JS_FILE}" "${js}")
elseif(NOT js MATCHES "${throw_first}")
  message(FATAL_ERROR "${JS_FILE} has no invoke_* wrappers of the expected form: check how this emscripten "
                      "unwinds from emscripten_set_main_loop before the game's objects lose their stack")
endif()
