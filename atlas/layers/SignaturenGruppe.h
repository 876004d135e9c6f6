#pragma once

#include <QList>
#include <QSize>
#include <QString>

struct PsdLayerInfoQt;

// One group of signatures as the signature file lists it: its title in the interface
// language, the size of its largest picture and its signatures in file order, which it
// owns.
class SignaturenGruppe
{
public:
    SignaturenGruppe() = default;
    ~SignaturenGruppe();
    SignaturenGruppe(const SignaturenGruppe &) = delete;
    SignaturenGruppe &operator=(const SignaturenGruppe &) = delete;

    QString titel;
    // (−1, −1) until the pictures are read.
    QSize maxSize{-1, -1};
    QList<PsdLayerInfoQt *> items;
};
