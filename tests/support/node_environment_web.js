// The test suite and the benchmark under node: they see the environment they
// were started in (the frame digest file, say), where Emscripten's own is a
// fixed default; and their .wasm is read from beside the script, since this
// Emscripten's loader hands node's fetch a file path, which it cannot read.
Module.preRun = (Module.preRun || []).concat(() => Object.assign(ENV, process.env));
Module.wasmBinary = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
