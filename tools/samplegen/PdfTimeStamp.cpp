/*
 * Overwrites the 14 characters after the first creation date key, leaving other input unchanged.
 */
#include "PdfTimeStamp.h"

QByteArray WithFixedPdfTimeStamp(QByteArray pdf)
{
    const QByteArray key("/CreationDate (D:");
    const int at = pdf.indexOf(key);
    if (at >= 0 && pdf.size() >= at + key.size() + 14)
        pdf.replace(at + key.size(), 14, "20240101000000");
    return pdf;
}
