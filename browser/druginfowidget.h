#pragma once

#include <QWidget>

// The content of the drug page's information tab: the selected drug's registry data, pack photo and prices.
class DrugInfoWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugInfoWidget)

public:
    explicit DrugInfoWidget(QWidget* parent = nullptr);
    ~DrugInfoWidget() override;

    // Opens the first GIF decision of the tab's own list, when it holds one.
    void openFirstGif();
};
