#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

using PlainDrawing = std::function<void(QPainter &, QSize)>;

// The pictures of the place-finding game: the landscape of its intro, the target in its
// plain and blinking faces and the frames of the waving flag, each handed to `add`.
void addGeoDartPictures(const std::function<void(const QString &, QSize, PlainDrawing)> &add);
