#pragma once

#include <memory>

#include <QString>
#include <QWidget>

namespace Ui
{
class OpenHoursItem;
}

// A time cell of the pharmacy chooser's opening-hours table: an editor that refuses keys which cannot lead to a
// time and shows a complete time on white, anything else on red.
class OpenHoursItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenHoursItem)

public:
    explicit OpenHoursItem(const QString& text, QWidget* parent = nullptr);
    ~OpenHoursItem() override;

    QString text() const;

private slots:
    void on_lineEdit_textChanged(const QString& arg1);

private:
    std::unique_ptr<Ui::OpenHoursItem> m_ui;
    QString m_text;
};
