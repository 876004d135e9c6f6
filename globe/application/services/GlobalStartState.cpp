/*
 * Defines the start-up flag, false until other code sets it.
 */
#include "GlobalStartState.h"

bool GlobalStickVersion = false;
