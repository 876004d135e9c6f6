#pragma once

#include <QString>

// The globe program from start to end: what main does, in a function that tests run in
// the same process. Answers the exit status.
int GlobeMain(int argc, char **argv);

// The resource folder the program works in: VELMORA_GLOBE_RESOURCES, else the folder
// "Resources" beside the program's own folder.
QString GlobeResourceFolder();
