// The test suite under node sees the environment it was started in (the
// frame digest file, say); Emscripten's own is a fixed default.
Module.preRun = (Module.preRun || []).concat(() => Object.assign(ENV, process.env));
