/*
 * Defines the shared settings record; its texts start empty and the cache off.
 */
#include "SGlobalVars.h"

SGlobalVars GlobalVars;
