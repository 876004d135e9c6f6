#include "VLMainWidgetBasis.h"

#include "UbersichtenWidget2.h"

VLMainWidgetBasis::VLMainWidgetBasis(const QString &name, QWidget *parent)
    : MainWindow(name, parent)
{
}

UbersichtenWidget2 *VLMainWidgetBasis::ubersichtenWidget()
{
    if (!m_ubersichtenWidget)
        m_ubersichtenWidget = new UbersichtenWidget2(this);
    return m_ubersichtenWidget;
}
