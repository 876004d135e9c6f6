/*
 * Builds a QFileDialog with a palette-based style sheet, runs it modally and returns one chosen
 * path, or an empty string when the user cancels. The three getters take the same route: create
 * makes the dialog, the getter sets its mode, and execForFile runs and deletes it. Nothing is kept
 * between calls.
 */
#include "PlatformFileDialog.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include <memory>

namespace {

QString fontDeclaration()
{
    // A font sized in pixels reports a point size of -1, so the pixel size is used then. The
    // quotes keep a family name with spaces in one piece, as in: font: normal 9pt "DejaVu Sans".
    const QFont font = QApplication::font();
    const QString size = font.pointSizeF() > 0 ? QStringLiteral("%1pt").arg(font.pointSizeF())
                                               : QStringLiteral("%1px").arg(font.pixelSize());
    return QStringLiteral("font: normal %1 \"%2\"").arg(size, font.family());
}

// Takes ownership, so the dialog is destroyed on every return, cancelled or not.
QString execForFile(std::unique_ptr<QFileDialog> dialog)
{
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QString PlatformFileDialog::styleSheet()
{
    // "none" as a background takes away the see-through background a parent panel's sheet
    // gives all its children, so every widget paints as the platform style paints it.
    const QString font = fontDeclaration();
    // The universal selector has the lowest specificity, so the rules for widget types below
    // override it where they set a background.
    return QStringLiteral("* { background-color: none; }")
        + QStringLiteral("QLabel { color: palette(window-text); %1; }").arg(font)
        + QStringLiteral("QLineEdit { color: palette(text); background-color: palette(base); "
                         "border: 1px solid palette(mid); padding: 1px; %1; }").arg(font)
        + QStringLiteral("QHeaderView, QHeaderView::section { color: palette(button-text); "
                         "background-color: palette(button); %1; }").arg(font)
        + QStringLiteral("QAbstractItemView { color: palette(text); background-color: palette(base); }")
        + QStringLiteral("QAbstractItemView::item:selected { color: palette(highlighted-text); "
                         "background-color: palette(highlight); }")
        + QStringLiteral("QMenu { color: palette(window-text); background-color: palette(window); }")
        + QStringLiteral("QMenu::item:selected { color: palette(highlighted-text); "
                         "background-color: palette(highlight); }")
        + QStringLiteral("QSplitter::handle { background-color: palette(window); border: none; }");
}

QFileDialog *PlatformFileDialog::create(QWidget *parent, const QString &caption, const QString &folder,
                                        const QString &filter)
{
    auto *dialog = new QFileDialog(parent, caption, folder, filter);
    // A widget's own sheet takes precedence over those inherited from its parent or the
    // application, whatever their selectors.
    dialog->setStyleSheet(styleSheet());
    return dialog;
}

QString PlatformFileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                            const QString &filter)
{
    std::unique_ptr<QFileDialog> dialog(create(parent, caption, folder, filter));
    // A new dialog is in open mode; its default file mode already accepts a name that does not
    // exist yet.
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return execForFile(std::move(dialog));
}

QString PlatformFileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                            const QString &filter)
{
    std::unique_ptr<QFileDialog> dialog(create(parent, caption, folder, filter));
    dialog->setFileMode(QFileDialog::ExistingFile);
    return execForFile(std::move(dialog));
}

QString PlatformFileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &folder,
                                                 QFileDialog::Options options)
{
    std::unique_ptr<QFileDialog> dialog(create(parent, caption, folder, QString()));
    // Directory mode is what makes ShowDirsOnly take effect.
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(options);
    return execForFile(std::move(dialog));
}
