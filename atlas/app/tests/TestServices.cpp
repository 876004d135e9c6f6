/*
 * Provides the services that tests run against and a fixed colour table. A TestServices object
 * installs itself on construction and withdraws on destruction, so its lifetime must enclose the
 * code that uses it.
 */
#include "TestServices.h"

#include "HeaderWidget.h"
#include "MessageWidget.h"
#include "SCol.h"

#include <QFile>
#include <QTemporaryDir>

TestServices::TestServices(double scale)
    : m_scale(scale)
{
    install(this);
}

TestServices::~TestServices()
{
    delete m_messageWidget;
    // A later object may have taken over as the instance; it must stay installed.
    if (instance() == this)
        install(nullptr);
}

MessageWidget *TestServices::messageWidget()
{
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget;
    return m_messageWidget;
}

TitleBar *TestServices::createTitleBar(QWidget *parent)
{
    return new HeaderWidget(parent);
}

void loadKnownColours()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colors.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write("60\t200,215,230\n70\t0,92,153\n80\t0,80,140\n90\t60,120,180\n"
               "100\t255,255,255\n101\t240,240,240\n102\t150,170,190\n103\t0,70,130\n"
               "110\t40,40,40\n120\t250,250,250\n140\t0,92,153\n141\t0,50,100\n"
               "150\t0,60,115\n");
    // Closing flushes the buffered text before init() reads the file by its path.
    file.close();
    SCol::reset();
    SCol::init(path, true);
}
