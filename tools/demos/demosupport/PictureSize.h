#pragma once

#include <QSize>
#include <QString>

// The size a demo's "--size WIDTHxHEIGHT" names, each side from `smallest` to `largest`
// pixels; an invalid QSize when the text is no such size.
QSize pictureSize(const QString &text, int smallest, int largest);
