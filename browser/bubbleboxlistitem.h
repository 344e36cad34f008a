#pragma once

#include <memory>

#include <QString>
#include <QWidget>

class QEvent;

namespace Ui
{
class BubbleboxListItem;
}

// One section row of the scanned-drug pop-up: the section's title and, when one is bound, its chord.
class BubbleboxListItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BubbleboxListItem)

public:
    BubbleboxListItem(const QString& title, const QString& detail, QWidget* parent = nullptr);
    ~BubbleboxListItem() override;

    QString title() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setLabelColour(const QString& colour);

    std::unique_ptr<Ui::BubbleboxListItem> m_ui;
};
