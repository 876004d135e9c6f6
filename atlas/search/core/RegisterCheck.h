#pragma once

#include <QString>

// SQLite's quick check of a register file, on a read-only connection of its own: a file cut
// short or with garbled pages is found when the register is opened, instead of giving
// silently fewer hits. The file is never written.
namespace RegisterCheck {

// Empty when the file is sound; otherwise SQLite's first complaint about it.
QString damage(const QString &file);

} // namespace RegisterCheck
