#pragma once

#include <string>

// The HTTP User-Agent text of every request, built once on the first call; the same
// pointer for the whole run.
const char *GlobalUserAgent();

// The value of HOME, empty when it is not set.
std::string GetHomeDir();
