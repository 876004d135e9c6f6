#pragma once

#include <QByteArray>

// The PDF writer stamps the current time into each file; the sample content is the same on
// every run, so the generator's PDFs carry one fixed stamp of the same length instead (the
// cross-reference offsets stay valid).
QByteArray WithFixedPdfTimeStamp(QByteArray pdf);
