#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// Answers the next modal message box or dialog by clicking its button with the given text,
// so that program code keeps its real modal boxes. Each instance answers one box.
class MessageBoxAnswerer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBoxAnswerer)

public:
    explicit MessageBoxAnswerer(const QString& buttonText, QObject* parent = nullptr);

    bool answered() const;
    QString boxText() const;  // the text of the box that was answered
    QString boxTitle() const; // its window title
    QMessageBox::Icon boxIcon() const;
    QStringList boxButtons() const;               // the texts of all its buttons
    QMessageBox::ButtonRole answeredRole() const; // the role of the button clicked

private:
    void tryAnswer();

    QString m_buttonText;
    QString m_boxText;
    QString m_boxTitle;
    QMessageBox::Icon m_boxIcon = QMessageBox::NoIcon;
    QStringList m_boxButtons;
    QMessageBox::ButtonRole m_answeredRole = QMessageBox::InvalidRole;
    bool m_answered = false;
    QTimer m_poll;
};
