#pragma once

// Registers the resources compiled into the program (translations, icons and licence terms). The
// resources live in a static library, whose registration the linker would otherwise
// drop: every program and test that reads them calls this once at start.
void initVelmoraResources();
