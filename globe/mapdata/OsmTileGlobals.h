#pragma once

// Program-wide values of the tile loading.

// Elevation grids are asked for and used (always on in this program).
bool GlobalSupportProfiles();
// 1 while a tile image is being stored, so a nested store can be told apart in traces.
int GlobalSetTextureProgress();
void SetGlobalSetTextureProgress(int value);
// Debug switch: the next picking pass saves its buffer as a picture, then clears it.
bool GlobalSaveScreen();
void SetGlobalSaveScreen(bool on);
