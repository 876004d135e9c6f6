#pragma once

#include <QString>

class QTemporaryDir;

// A legend container "L_<code>.kxmaps" in `folder`: legend entries bound to the layers Wald,
// Wiese and Acker and one bound to none, an elevation band (Relief), measuring symbols for
// Wald and Acker and one graphic; each with a swatch picture, the first dark green.
// `graphics` false leaves the graphic out, `legend` false leaves everything else out.
QString writeLegend(const QTemporaryDir &folder, const QString &code, bool legend = true, bool graphics = true);
