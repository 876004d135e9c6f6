/*
 * Wraps Qt's command-line parser with the two options that must be given. The values can be read
 * once process() has run.
 */
#include "ProductPictureCommandLine.h"

#include <QCoreApplication>

ProductPictureCommandLine::ProductPictureCommandLine(const QString &description)
    : m_product(QStringLiteral("product"), QStringLiteral("Sample data folder."), QStringLiteral("folder"))
    , m_png(QStringLiteral("png"), QStringLiteral("Picture to write."), QStringLiteral("file"))
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
}

// The order of adding is the order in the help text. Call this once, since it adds the options
// itself.
void ProductPictureCommandLine::process(const QCoreApplication &app, const QList<QCommandLineOption> &ownOptions)
{
    m_parser.addOption(m_product);
    m_parser.addOptions(ownOptions);
    m_parser.addOption(m_png);
    m_parser.process(app);
    // showHelp() ends the program, so process() returns only with both options set.
    if (!m_parser.isSet(m_product) || !m_parser.isSet(m_png))
        m_parser.showHelp(2);
}
