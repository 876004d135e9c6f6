#pragma once

// Lets the C library keep freed blocks of up to a few megabytes for the next allocation
// instead of handing them back to the system at once, and reserves the heap of the start in
// huge pages where the system gives them on request. Called first in the program's main.
void GlobalKeepFreedMemory();
