#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

MessageBoxAnswerer::MessageBoxAnswerer(const QString& buttonText, QObject* parent)
    : QObject(parent)
    , m_buttonText(buttonText)
{
    // The box's own event loop runs this timer while the program waits for the answer.
    connect(&m_poll, &QTimer::timeout, this, &MessageBoxAnswerer::tryAnswer);
    m_poll.start(10);
}

std::unique_ptr<MessageBoxAnswerer> MessageBoxAnswerer::closer(QObject* parent)
{
    auto answerer = std::make_unique<MessageBoxAnswerer>(QString(), parent);
    answerer->m_closes = true;
    return answerer;
}

bool MessageBoxAnswerer::answered() const
{
    return m_answered;
}

QString MessageBoxAnswerer::boxText() const
{
    return m_boxText;
}

QString MessageBoxAnswerer::boxInformativeText() const
{
    return m_boxInformativeText;
}

QString MessageBoxAnswerer::boxTitle() const
{
    return m_boxTitle;
}

QMessageBox::Icon MessageBoxAnswerer::boxIcon() const
{
    return m_boxIcon;
}

Qt::TextFormat MessageBoxAnswerer::boxTextFormat() const
{
    return m_boxTextFormat;
}

QStringList MessageBoxAnswerer::boxButtons() const
{
    return m_boxButtons;
}

QMessageBox::ButtonRole MessageBoxAnswerer::answeredRole() const
{
    return m_answeredRole;
}

void MessageBoxAnswerer::tryAnswer()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
        return;
    }
    if (m_closes) {
        remember(dialog, nullptr);
        dialog->close();
        return;
    }
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->text() == m_buttonText && button->isVisible() && button->isEnabled()) {
            remember(dialog, button);
            button->click();
            return;
        }
    }
}

void MessageBoxAnswerer::remember(QDialog* dialog, QAbstractButton* clicked)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        m_boxText = box->text();
        m_boxInformativeText = box->informativeText();
        m_boxIcon = box->icon();
        m_boxTextFormat = box->textFormat();
        const auto boxButtons = box->buttons();
        for (QAbstractButton* boxButton : boxButtons) {
            m_boxButtons.append(boxButton->text());
        }
        if (clicked) {
            m_answeredRole = box->buttonRole(clicked);
        }
    }
    m_boxTitle = dialog->windowTitle();
    m_answered = true;
    m_poll.stop();
}
