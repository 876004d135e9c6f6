#pragma once

#include <string>

// Every path of a shipped resource (textures, fonts, interface files, tile containers)
// passes through these hooks, so that an installation could redirect them in one place.
// This installation keeps the paths as they are.
const char *gpa(const char *path);
std::string gpa(std::string path);
const char *gpb(const char *path);
