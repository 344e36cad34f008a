#pragma once

#include <QString>
#include <QTextDocument>
#include <QWidget>

class QPushButton;
class QTextEdit;
class QVBoxLayout;

// The body of one description section: a read-only text of fixed size, sized from the text at the parent's
// width so that it never scrolls, with a "Drukuj" button under it.
class DescrTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DescrTab)

public:
    // The parent must already have its final width: the text is laid out 100 pixels narrower.
    DescrTab(QString title, QString text, QWidget* parent);
    ~DescrTab() override;

    QString title() const;
    // Counts a search within this section; an empty text counts nothing.
    void reportSearch(QString text) const;

private slots:
    void on_printButton_clicked();

private:
    // The heading about the selected drug and the section's text; without a selected drug it stays as it was.
    void buildDocument();
    static QString fontLine(const QString& content, const QString& size);

    QVBoxLayout* m_layout = nullptr;
    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_printButton = nullptr;
    QString m_title;
    QString m_text;
    QTextDocument m_printDocument;
};
