/*
 * Builds the start-up window and handles its language menu. The constructor creates the form, has
 * MyUI style it and fills the menu with language codes; choosing one runs slotLanguageChanged,
 * which updates the button and hands the code to Application. The product list is passed in
 * through setProduktWidget and placed in the window's layout.
 */
#include "ProduktSelectWidget.h"

#include "Application.h"
#include "Button.h"
#include "MyUI.h"
#include "ProduktWidget2.h"
#include "QssSkin.h"
#include "ui_ProduktSelectWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>

ProduktSelectWidget::ProduktSelectWidget(QWidget *parent)
    : VLBasisWidget(QStringLiteral("produktauswahlwidget"), parent)
    , ui(new Ui::ProduktSelectWidget)
    , m_languageMenu(new QMenu(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("produktauswahlwidget"));
    MyUI::adaptLayout({ui->verticalLayout_6, ui->verticalLayout_5, ui->verticalLayout_4, ui->verticalLayout_3,
                       ui->horizontalLayout, ui->verticalLayout_2, ui->verticalLayout_7, ui->horizontalLayout_2,
                       ui->verticalLayout});
    // findChildren sees the labels that exist now, so the labels of a product list added later are
    // not touched here.
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setAttribute(Qt::WA_TranslucentBackground);
    MyUI::instance()->initUi(ui);
    retranslateUi();

    m_languageMenu->setFocusPolicy(Qt::NoFocus);
    m_languageMenu->setStyleSheet(QssSkin::menu());
    // The menu text is the language code itself, because slotLanguageChanged reads it back with
    // text().
    for (const char *code : {"en", "de"}) {
        QAction *action = m_languageMenu->addAction(QString::fromLatin1(code));
        connect(action, &QAction::triggered, this, &ProduktSelectWidget::slotLanguageChanged);
    }
    m_languageMenu->setDefaultAction(m_languageMenu->actions().constFirst());
    ui->btnLang->setText(Application::language());
    ui->btnLang->setMenu(m_languageMenu);
    ui->btnLang->setPopupMode(QToolButton::InstantPopup);
}

ProduktSelectWidget::~ProduktSelectWidget()
{
    delete ui;
}

void ProduktSelectWidget::setProduktWidget(ProduktWidget2 *widget)
{
    // Adding the list to the layout makes it a child of the window, which then deletes it along
    // with its other children.
    if (widget)
        ui->verticalLayout->addWidget(widget);
}

void ProduktSelectWidget::retranslateUi()
{
    ui->lblName->setText(QCoreApplication::applicationName());
}

QRect ProduktSelectWidget::mainRect() const
{
    const QScreen *shown = screen();
    return shown ? shown->geometry() : QRect();
}

void ProduktSelectWidget::slotLanguageChanged()
{
    // sender() is null when the slot is called directly and not by an action's signal; nothing
    // changes then.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString code = action->text();
    ui->btnLang->setText(code);
    m_languageMenu->setDefaultAction(action);
    if (code != Application::language())
        Application::setLanguage(code);
}
