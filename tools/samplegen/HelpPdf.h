#pragma once

#include <QString>

// The product's help file "vl_Hilfe.pdf" in the "Ressourcen" folder of the material: one
// page that explains the map toolbar, so that the help button has something to open.
namespace HelpPdf {

QString fileName();
// Writes the file at `path`; false with an error text when that fails.
bool write(const QString &path, QString *error);

} // namespace HelpPdf
