#pragma once

// Mesa loads its driver with the first context and unloads it when the display closes,
// before the leak check runs at exit. The blocks the driver's globals still point to would
// then count as leaked, with stacks into a module that is gone. A test main that used
// OpenGL calls this after its tests: in an address-sanitizer build every loaded
// "*_dri.so" stays loaded to the end, so those blocks stay as reachable as they were during
// the run and a leak of the project's own still shows. Other builds do nothing.
void keepGlDriversLoaded();
