#pragma once

#include <QWidget>

class Button;
class Label;
class QLabel;
class QPlainTextEdit;
struct SzenenDetails;

// The details panel of the scenes page: the preview picture, the atlas, title and
// description of the selected scene, and the buttons that load and delete it.
class SzenenDetailsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SzenenDetailsWidget(QWidget *parent = nullptr);

    void retranslateUi();
    // "-" for title and description, no atlas, no preview.
    void clearContent();
    // Shows a scene's details; null empties the panel.
    void setContent(const SzenenDetails *details);
    void initUi();

    Label *labelPreview() const { return m_labelPreview; }
    QLabel *lblProduktname() const { return m_lblProduktname; }
    QLabel *lblTitel() const { return m_lblTitel; }
    QPlainTextEdit *plainTextEdit() const { return m_plainTextEdit; }
    Button *btnSzeneLaden() const { return m_btnSzeneLaden; }
    Button *btnSzeneLoschen() const { return m_btnSzeneLoschen; }

private:
    static void showElided(QLabel *label, const QString &text);

    Label *m_labelPreview = nullptr;
    QLabel *m_labelAtlas = nullptr;
    QLabel *m_lblProduktname = nullptr;
    QLabel *m_labelTitel = nullptr;
    QLabel *m_lblTitel = nullptr;
    QLabel *m_labelBeschreibung = nullptr;
    QPlainTextEdit *m_plainTextEdit = nullptr;
    Button *m_btnSzeneLoschen = nullptr;
    Button *m_btnSzeneLaden = nullptr;
};
