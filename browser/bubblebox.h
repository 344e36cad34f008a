#pragma once

#include <memory>

#include <QString>
#include <QTimer>
#include <QWidget>

#include "records/drug.h"

class QEvent;
class QListWidgetItem;
class QMouseEvent;

namespace Ui
{
class BubbleBox;
}

// The scanned-drug pop-up: a small window on top of all others that shows a scanned drug and its sections with
// their chords, without ever taking the focus. It hides itself after a while unless the mouse rests on it.
class BubbleBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BubbleBox)

public:
    explicit BubbleBox(QWidget* parent = nullptr);
    ~BubbleBox() override;

    void showDrug(const Drug& drug);

signals:
    void mousePressed();
    void sectionClicked(const QString& section);

public slots:
    void remove();

private slots:
    void on_listWidget_2_itemClicked(QListWidgetItem* item);
    void display();
    void clear();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::BubbleBox> m_ui;
    QTimer* m_hideTimer = nullptr;
};
