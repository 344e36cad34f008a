#pragma once

#include <memory>

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QDialog;

// Answers the next modal message box or dialog by clicking its button with the given text,
// so that program code keeps its real modal boxes. Each instance answers one box.
class MessageBoxAnswerer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBoxAnswerer)

public:
    explicit MessageBoxAnswerer(const QString& buttonText, QObject* parent = nullptr);
    // Closes the next modal box or dialog as its title-bar button would, clicking nothing.
    static std::unique_ptr<MessageBoxAnswerer> closer(QObject* parent = nullptr);

    bool answered() const;
    QString boxText() const;            // the text of the box that was answered
    QString boxInformativeText() const; // its informative text, below the text
    QString boxTitle() const;           // its window title
    QMessageBox::Icon boxIcon() const;
    Qt::TextFormat boxTextFormat() const;         // how the box renders its text
    QStringList boxButtons() const;               // the texts of all its buttons
    QMessageBox::ButtonRole answeredRole() const; // the role of the button clicked

private:
    void tryAnswer();
    void remember(QDialog* dialog, QAbstractButton* clicked);

    QString m_buttonText;
    bool m_closes = false;
    QString m_boxText;
    QString m_boxInformativeText;
    QString m_boxTitle;
    QMessageBox::Icon m_boxIcon = QMessageBox::NoIcon;
    Qt::TextFormat m_boxTextFormat = Qt::AutoText;
    QStringList m_boxButtons;
    QMessageBox::ButtonRole m_answeredRole = QMessageBox::InvalidRole;
    bool m_answered = false;
    QTimer m_poll;
};
