#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

// The globe's small text files: one entry per line, fields separated by tabs. A carriage
// return at a line's end is dropped, so that files saved with CRLF line ends read alike.
namespace NTabLines {

// Calls `line` with the fields of each line (empty fields included; an empty line gives
// one empty field).
void ForEach(std::istream &in, const std::function<void(const std::vector<std::string> &)> &line);

} // namespace NTabLines
