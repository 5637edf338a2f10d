// The canvas draws at the device's pixel ratio, up to a budget of pixels: a phone's screen of
// 2.6 million device pixels would cost 2.6 times the work of a picture that already looks
// sharp there. SDL sizes the canvas by this ratio (its window points are CSS pixels), so the
// budget is kept here, where the ratio is read. The page may set Module.pixelBudget.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var budget = Module['pixelBudget'] || 1280 * 720;
    var canvas = Module['canvas'];
    if (canvas && canvas.getBoundingClientRect) {
      var box = canvas.getBoundingClientRect();
      var area = box.width * box.height;
      if (area > 0) ratio = Math.min(ratio, Math.sqrt(budget / area));
    }
    // Below half a device pixel per CSS pixel the picture turns to mush on any screen.
    return Math.max(ratio, 0.5);
  },
});
