#pragma once

#include <QString>
#include <QWidget>

// The drug page: the drugs looked up since start on the left, the selected drug's tabs on the right.
class DrugBaseWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugBaseWidget)

public:
    explicit DrugBaseWidget(QWidget* parent = nullptr);
    ~DrugBaseWidget() override;

    // Makes current the first tab whose trimmed text contains the trimmed text; an empty text gives the first tab.
    void selectTab(QString text);
    // Selects the newest drug and opens the first GIF decision of its information tab; false on an empty list.
    bool showFirstDrug();
    bool hasSection(const QString& title) const;
    bool openSection(const QString& title);

public slots:
    void onGifClicked(QString pdfPath);
};
