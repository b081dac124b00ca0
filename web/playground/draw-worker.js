// SPDX-License-Identifier: MIT
// Draws scripts off the page's thread, so that a long script never freezes
// the page: the page ends this worker and starts another when an edit comes
// while a drawing runs. The handler is in place before the module loads:
// messages that arrive while it loads wait for it instead of being lost.
const loading = import('./pendril.js');

// Pictures above this many pixels are not sent to the page, which could not
// show them at once (a canvas that large is refused or stalls the page); the
// PNG download still has every pixel.
const maxShownPixels = 16 * 1024 * 1024;

loading.then(({ commands, printItems }) => postMessage({ type: 'ready', commands, printItems }),
             (error) => postMessage({ type: 'failed', message: `cannot load pendril: ${error.message}` }));

onmessage = async ({ data }) => {
  const { ScriptError, render } = await loading;
  const { id, script, png } = data;
  try {
    const { surface, prints } = render(script);
    try {
      if (png) {
        const bytes = surface.png(png);
        postMessage({ type: 'png', id, bytes }, [bytes.buffer]);
        return;
      }
      if (surface.width * surface.height > maxShownPixels) {
        postMessage({ type: 'picture', id, width: surface.width, height: surface.height, pixels: null, prints });
        return;
      }
      const pixels = surface.pixels.slice();
      postMessage({ type: 'picture', id, width: surface.width, height: surface.height, pixels, prints },
                  [pixels.buffer]);
    } finally {
      surface.free();
    }
  } catch (error) {
    const line = error instanceof ScriptError ? error.line : 0;
    postMessage({ type: 'error', id, message: error.message, line });
  }
};
