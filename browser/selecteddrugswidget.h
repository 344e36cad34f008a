#pragma once

#include <QWidget>

class QResizeEvent;

// The left pane of the drug page: keeps the trash button that empties the drug list pinned near its
// bottom-right corner whatever the pane's size.
class SelectedDrugsWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectedDrugsWidget)

public:
    explicit SelectedDrugsWidget(QWidget* parent = nullptr);
    ~SelectedDrugsWidget() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
