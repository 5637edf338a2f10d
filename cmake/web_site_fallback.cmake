# Assembles a bare site for the browser build while the tree has no web/assemble_site.cmake:
# the three emitted files and a page that only starts the game, its saves in memory.
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<folder of lido.js> -DSITE_DIR=<site> -P web_site_fallback.cmake
foreach(name lido.js lido.wasm lido.data)
  if(NOT EXISTS "${BUILD_DIR}/${name}")
    message(FATAL_ERROR "${BUILD_DIR}/${name} is missing")
  endif()
endforeach()
file(MAKE_DIRECTORY "${SITE_DIR}")
file(COPY "${BUILD_DIR}/lido.js" "${BUILD_DIR}/lido.wasm" "${BUILD_DIR}/lido.data" DESTINATION "${SITE_DIR}")
file(WRITE "${SITE_DIR}/index.html" [=[<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<title>Lido</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
canvas { display: block; width: 100vw; height: 100vh; touch-action: none; }</style>
</head>
<body>
<canvas id="canvas" oncontextmenu="event.preventDefault()"></canvas>
<script>
var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--data-dir', '/data'].concat(window.lidoExtraArguments || []),
  preRun: [function() {
    FS.mkdir('/data');
    var files = window.lidoExtraFiles || {};
    Object.keys(files).forEach(function(path) { FS.writeFile(path, files[path]); });
  }],
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
};
</script>
<script src="lido.js"></script>
</body>
</html>
]=])
