#pragma once

#include <memory>

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "records/advert.h"

class CollapsibleSection;
class PageSource;
class QEvent;
class QPushButton;
class SearchListItem;

namespace Ui
{
class DrugBaseWidget;
}

// The drug page: the drugs looked up since start on the left, the selected drug's tabs on the right. The list
// mirrors DrugViewModel and redraws when the model signals; rows only ask the model to add or select a drug.
class DrugBaseWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugBaseWidget)

public:
    // Connects to the DrugViewModel of this moment.
    explicit DrugBaseWidget(QWidget* parent = nullptr);
    ~DrugBaseWidget() override;

    // Makes current the first tab whose trimmed text contains the trimmed text, case-sensitively; an empty text
    // gives the first tab, a text no tab contains leaves the current one.
    void selectTab(QString text);
    // Selects the newest drug and opens the first GIF decision of its information tab; false on an empty list.
    bool showFirstDrug();

    void installAdvertEventFilter();
    bool hasSection(const QString& name) const;
    bool openSection(const QString& name);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onGifClicked(QString pdfPath);

private slots:
    void onShortcut(QString name);
    void on_tabWidget_tabBarClicked(int index);
    void onClearDrugsClicked();
    void onDrugViewModelDrugAdded();
    void onDrugViewModelDrugListCleared();
    void onDrugViewModelSelectedDrugChanged(int previousIndex);
    void on_selectedDrugs_clicked(QModelIndex index);
    void on_drugVersionsList_clicked(QModelIndex index);
    void changeAd(AdvertType advertType);
    void on_recipesButton_clicked();
    void on_substituteDrugsList_clicked(QModelIndex index);

private:
    void showDrugDetails();
    void hideDrugDetails();
    void setDrugDetailsVisible(bool visible);
    void highlightRow(int row);
    SearchListItem* rowWidget(int row) const;

    // The tabs of one drug. The fillers delete what they replace at once: openSection walks the description
    // sections right after loadDrug and must not find a dying one.
    void loadDrug(QString vid);
    void fillDescriptions(QString vid, int currentTab);
    void fillPendingDescriptions();
    void fillWarnings(QString vid, int currentTab);
    void fillGifDecisions(QString vid);
    void fillSubstitutes();
    void fillDrugVersions(QString gid);
    CollapsibleSection* findSection(const QString& name) const;

    // Decision documents: only the newest request may build the viewer; a source lives as long as the viewer
    // over it, and a superseded one without a viewer is cancelled and released.
    void loadGifPdf(QString path);
    void onGifSourceReady(PageSource* source);
    void onGifSourceError(PageSource* source);
    void supersedeGifRequest();
    void deleteGifViewers();

    std::unique_ptr<Ui::DrugBaseWidget> m_ui;
    QPushButton* m_clearButton = nullptr;
    // The row whose name is marked as selected; gone with its row when the list is cleared.
    QPointer<SearchListItem> m_highlightedRow;
    // The source of the newest decision request, until it fails or is superseded.
    QPointer<PageSource> m_gifRequest;
    // The source the embedded decision viewer reads its pages from.
    QPointer<PageSource> m_gifViewerSource;
    // The drug whose description sections are still to be built, when the " Opis " tab next shows.
    QString m_pendingDescriptionsVid;
    bool m_descriptionsPending = false;
};
