// SPDX-License-Identifier: MIT
// Appended inside the generated module (emcc --post-js): what pendril.js needs
// of the module's own state.

// The module's memory, fresh after every growth.
Module['memory'] = function () { return wasmMemory; };

// Empties every JavaScript view of the module's memory (pixels views taken
// before a resize or free): the memory's buffer is replaced by an equal one,
// and the module's own views follow it.
Module['detachViews'] = function () {
  wasmMemory.grow(0);
  updateGlobalBufferAndViews(wasmMemory.buffer);
};
