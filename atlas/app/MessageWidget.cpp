/*
 * Shows modal message boxes in the program's style. The public calls pick an icon and a text
 * format and hand over to run(), which creates a box, lets execution() fill and show it, and
 * deletes it once the modal loop ends. The constructor finds QMessageBox's inner widgets by object
 * name; setOwnLayout() later moves them to new cells of the box's grid. The drag charm is shared
 * between boxes, everything else belongs to one box.
 */
#include "MessageWidget.h"

#include "ApplicationServices.h"
#include "DragMoveCharm.h"
#include "QssSkin.h"
#include "TitleBar.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

MessageWidget::MessageWidget()
    : QMessageBox()
{
    dragMoveCharm()->activateOn(this);
    setStyleSheet(boxStyleSheet());

    // The lookup relies on Qt's internal object names and gives null where a name does not match,
    // so later uses test each pointer.
    m_textLabel = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    m_iconLabel = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    m_buttonBox = findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
    // The text takes no input, so a drag that starts on it moves the whole box.
    if (m_textLabel)
        m_textLabel->setEnabled(false);
    if (m_buttonBox)
        m_buttonBox->setCenterButtons(false);

    // Without application services the box simply has no title bar, and setOwnLayout() then drops
    // the title.
    if (ApplicationServices *services = ApplicationServices::instance())
        m_header = services->createTitleBar(this);
    if (m_header) {
        m_header->setTitleVisible(true);
        m_header->setButtonsVisible(false);
        m_header->initUi();
    }
}

MessageWidget::~MessageWidget() = default;

DragMoveCharm *MessageWidget::dragMoveCharm()
{
    // The application owns the charm. The QPointer turns null when the application deletes it, so
    // a later call makes a new one instead of returning a dangling pointer.
    static QPointer<DragMoveCharm> charm;
    if (!charm)
        charm = new DragMoveCharm(QCoreApplication::instance());
    return charm;
}

QString MessageWidget::boxStyleSheet()
{
    // The scale goes into the border alone: at 1.5 it is 1.5px wide, while the font stays at 12pt.
    const double scale = ApplicationServices::currentScale();
    return QStringLiteral("QMessageBox, QMessageBox * { ") + QssSkin::bkg(150)
        + QStringLiteral("; border-style: solid; border-width: ") + QStringLiteral("%1px").arg(scale)
        + QStringLiteral("; border-color: ") + QssSkin::rgb(100) + QStringLiteral("; }")
        + QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(120)
        + QStringLiteral("; font: ") + QStringLiteral("%1pt").arg(12)
        + QStringLiteral(" \"Verdana\"; border: none; }")
        + QssSkin::dialogButtonBox() + QssSkin::pushbutton();
}

int MessageWidget::information(QWidget *parent, const QString &title, const QString &text,
                               QMessageBox::StandardButtons buttons)
{
    // With no format given, run() uses Qt::AutoText, so a text that looks like markup is rendered
    // as rich text.
    return run(QMessageBox::Information, parent, title, text, buttons);
}

int MessageWidget::plainInformation(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Information, parent, title, text, buttons, Qt::PlainText);
}

int MessageWidget::question(QWidget *parent, const QString &title, const QString &text,
                            QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Question, parent, title, text, buttons);
}

int MessageWidget::plainQuestion(QWidget *parent, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Question, parent, title, text, buttons, Qt::PlainText);
}

int MessageWidget::warning(QWidget *parent, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Warning, parent, title, text, buttons);
}

int MessageWidget::critical(QWidget *parent, const QString &title, const QString &text,
                            QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Critical, parent, title, text, buttons);
}

int MessageWidget::about(QWidget *parent, const QString &title, const QString &text,
                         QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::NoIcon, parent, title, text, buttons);
}

int MessageWidget::run(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                       const QString &text, QMessageBox::StandardButtons buttons, Qt::TextFormat format)
{
    // A fresh box per call: calls nest when a box opens while another one's modal loop
    // runs, and each caller must get the answer of its own box. The parent may delete
    // the box while it runs, hence the guard.
    QPointer<MessageWidget> box = new MessageWidget;
    box->setIcon(icon);
    box->setTextFormat(format);
    const int result = box->execution(parent, title, text, buttons);
    // If the parent has already deleted the box, data() is null and the delete does nothing.
    delete box.data();
    return result;
}

int MessageWidget::execution(QWidget *parent, const QString &title, const QString &text,
                             QMessageBox::StandardButtons buttons)
{
    setText(text);
    setStandardButtons(buttons);
    // The flags must be given along with the parent: setParent() with a parent alone would make
    // the box an embedded child widget instead of a window.
    setParent(parent, Qt::Dialog | Qt::FramelessWindowHint);
    setOwnLayout(title);
    // Nothing of the box is used after exec(), because it may have been destroyed while the loop
    // ran.
    return exec();
}

void MessageWidget::setOwnLayout(const QString &title)
{
    if (m_header)
        m_header->setTitel(title);

    const double scale = ApplicationServices::currentScale();
    // Leaves 20 pixels below the buttons at scale 1 and 30 at 1.5; the casts cut off fractions.
    setContentsMargins(0, 0, 0, int(20 * scale));
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    grid->setSpacing(int(5 * scale));

    // Minimum sizes here are plain pixels: they keep the box's inner frame, not text.
    if (m_header)
        grid->addWidget(m_header->titleBarWidget(), 0, 0, 1, 4);
    // Row 0 holds the title across four columns, row 2 the text and row 4 the buttons; rows 1 and
    // 3 and columns 0 and 3 are gaps. The icon sits in column 1 over rows 2 and 3. Adding a widget
    // that is already in the grid moves it from its former cell.
    grid->setRowMinimumHeight(1, 10);
    grid->setColumnMinimumWidth(0, 10);
    grid->setRowStretch(2, 100);
    if (m_iconLabel)
        grid->addWidget(m_iconLabel, 2, 1, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    if (m_textLabel)
        grid->addWidget(m_textLabel, 2, 2, 1, 1);
    grid->setRowMinimumHeight(3, 20);
    if (m_buttonBox)
        grid->addWidget(m_buttonBox, 4, 2, 1, 1);
    grid->setColumnMinimumWidth(3, 10);
}

void MessageWidget::setVisible(bool visible)
{
    QMessageBox::setVisible(visible);
    if (visible) {
        // A nudge that makes some window systems place the frameless box correctly.
        const QPoint at = pos();
        // Moving to the current position would change nothing, so the box goes one pixel away and
        // back.
        move(at - QPoint(1, 1));
        move(at);
    }
}
