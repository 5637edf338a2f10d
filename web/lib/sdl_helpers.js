// SDL2 is built from its own source rather than as one of emscripten's ports, so nothing tells
// the linker that SDL's inline JavaScript (its Web Audio code) calls these two runtime helpers:
// emscripten adds them itself only for its own SDL2 port. Without them the game stops with
// "autoResumeAudioContext is not defined" when it opens its sound.
mergeInto(LibraryManager.library, {
  $lidoSdlHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  $lidoSdlHelpers: function() {},
});

// Nothing in the compiled code refers to lidoSdlHelpers either; include it (and so its
// dependencies) in every build, the way emscripten's own file system library includes itself.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$lidoSdlHelpers');
