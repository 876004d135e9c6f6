#pragma once

#include "VLBasisWidget.h"

#include <QString>

#include <functional>

class QButtonGroup;
class QShowEvent;

namespace Ui {
class SzeneInputWidget2;
}

// The floating panel in which the user names the current scene: a name or a path chosen
// in the file dialog, an optional title and description, and whether a preview picture
// is stored. It saves nothing itself: Save (5732, also Return in the name field) and
// Cancel (5733) go to the scene-file manager through signalClickedItem.
class SzeneInputWidget2 : public VLBasisWidget
{
    Q_OBJECT

public:
    // Asks for the file to save to; an empty text when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                              const QString &filter)>;

    // The second argument is not used.
    explicit SzeneInputWidget2(QWidget *parent = nullptr, QObject * = nullptr);
    ~SzeneInputWidget2() override;

    void initUi();
    void retranslateUi();

    bool hasFileName() const;
    // A scene name, or the full path chosen in the file dialog.
    QString fileName() const;
    // Whether the name field holds the file dialog's choice rather than a typed name.
    bool isFileFromDialog() const { return m_fileFromDialog; }
    void setFilename(const QString &name);
    QString titel() const;
    void setTitel(const QString &titel);
    QString description() const;
    void setDescription(const QString &description);
    bool isSavePreview() const;

    // In place of the system's save dialog, for tests.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    QString saveFolder() const { return m_saveFolder; }
    Ui::SzeneInputWidget2 *form() const { return ui; }

public slots:
    void slotClickedItem(int id);
    void slotReturnPressed();

signals:
    void signalClickedItem(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void browse();

    Ui::SzeneInputWidget2 *ui;
    QButtonGroup *m_buttons;
    QString m_saveFolder;
    bool m_fileFromDialog = false;
    FileChooser m_chooser;
};
