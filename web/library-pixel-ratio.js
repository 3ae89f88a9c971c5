// The game draws at most two device pixels per CSS pixel. A software-rendered frame costs in proportion to
// its pixels, and a phone's third pixel ratio (1170x2532 for a 390x844 page) more than doubles them for
// little the eye can see on a screen that size; the browser scales the canvas up when it shows it.
// SDL sizes the canvas by this ratio, so the 3D scene and the 2D layer both follow it.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module['rkMaxPixelRatio'] || 2.0);
  }
});
