#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "records/gifentry.h"
#include "utils/qthttpget.h"

class PageSource;
class Price;
class QNetworkReply;

namespace Ui
{
class DrugInfoWidget;
}

// The content of the drug page's information tab: the selected drug's registry data, pack photo, prices,
// indications and the buttons for its leaflet, substitutes and full characteristics. It keeps no copy of the drug
// and asks the drug model for the selected one whenever it acts.
class DrugInfoWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugInfoWidget)

public:
    explicit DrugInfoWidget(QWidget* parent = nullptr);
    ~DrugInfoWidget() override;

    // Opens the first GIF decision of the tab's own list, when it holds one.
    void openFirstGif();
    // Out of range does nothing.
    void openGif(int index);

public slots:
    void onImageSendResult(QNetworkReply* reply);
    void onDrugImageResult(QNetworkReply* reply);
    void on_pushButton_clicked();
    void on_printButton_clicked();
    void onDrugViewModelSelectedDrugChanged(int previousIndex);
    void onGifDataClicked(QModelIndex index);
    void onPDFDownloader_fileReady();
    void onLeafletDownloader_fileReady();
    void on_showFullChPLButton_clicked();
    void on_pushButton_2_clicked();

private:
    PageSource* gifDownloader();
    PageSource* leafletDownloader();
    void fillPrices(const QList<Price>& prices);
    void showPhoto(const QString& gid);
    void showPlaceholderPhoto();
    void onLeafletDownloaderError();

    QtHttpGet m_imageSend;
    QtHttpGet m_imageGet;
    std::unique_ptr<Ui::DrugInfoWidget> m_ui;
    QList<GifEntry> m_gifEntries;
    // A copy, so that it cannot dangle when the list changes.
    std::optional<GifEntry> m_currentGif;
    PageSource* m_gifDownloader = nullptr;
    PageSource* m_leafletDownloader = nullptr;
    // The group the newest photo request was sent for: tells whether an answer still fits the selected drug.
    QString m_photoRequestGid;
};
