#include "GlobeResources.h"

#include "OutputFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QByteArray GlobeResources::styleSheet()
{
    return QByteArrayLiteral(
        "/* The globe program's dialogs: its blue with white text. */\n"
        "QWidget {\n"
        "    background-color: rgb(8, 118, 178);\n"
        "    color: white;\n"
        "}\n"
        "QLineEdit, QTextEdit, QListView, QTableView, QTreeView {\n"
        "    background-color: white;\n"
        "    color: rgb(8, 118, 178);\n"
        "}\n"
        "QPushButton {\n"
        "    background-color: rgb(4, 90, 140);\n"
        "    border: 1px solid white;\n"
        "    padding: 4px 10px;\n"
        "}\n"
        "QPushButton:pressed {\n"
        "    background-color: rgb(2, 60, 100);\n"
        "}\n");
}

bool GlobeResources::writeInto(const QString &folder, QString *error)
{
    const QDir root(folder);
    for (const char *name : {"Resource1x", "Resource2x", "daten/Stylesheets"}) {
        if (!root.mkpath(QLatin1String(name))) {
            *error = QStringLiteral("cannot create %1").arg(root.filePath(QLatin1String(name)));
            return false;
        }
    }
    QSaveFile sheet(root.filePath(styleSheetPath()));
    if (!sheet.open(QIODevice::WriteOnly) || sheet.write(styleSheet()) < 0 || !sheet.commit()) {
        *error = QStringLiteral("cannot write %1").arg(sheet.fileName());
        return false;
    }
    return true;
}

bool GlobeResources::write(const QString &folder, const QString &stamp, QString *error)
{
    OutputFolder output(folder);
    return output.prepare(error) && writeInto(output.stagingPath(), error) && output.commit(stamp, error);
}
