#include "druginfowidget.h"

#include <QBuffer>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include "app/mainwindow.h"
#include "browser/pageviewers.h"
#include "browser/priceitem.h"
#include "db/database.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"
#include "records/price.h"
#include "services/apiurls.h"
#include "services/statisticssender.h"
#include "utils/appsettings.h"
#include "utils/clock.h"
#include "utils/isplainname.h"
#include "utils/pagesource.h"
#include "utils/programfolder.h"

#include "ui_druginfowidget.h"

namespace
{
const QString fullPaymentName = QStringLiteral("100%");
constexpr int statusTimeout = 10000;

const Drug* selectedDrug()
{
    return DrugViewModel::instance()->selectedDrug();
}

QString cacheFolder()
{
    return ProgramFolder::path() + QStringLiteral("/cache");
}

QString photoFileName(const QString& gid)
{
    return gid + QStringLiteral(".png");
}

// The body of an answer as text: up to its first NUL byte, as the services write it.
QByteArray bodyText(QNetworkReply* reply)
{
    QByteArray body = reply->readAll();
    const int nul = body.indexOf('\0');
    if (nul >= 0) {
        body.truncate(nul);
    }
    return body;
}

bool savePhoto(const QPixmap& photo, const QString& path)
{
    // Written whole or not at all: a half file would be taken for the group's photo forever.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && photo.save(&file, "PNG") && file.commit();
}
} // namespace

DrugInfoWidget::DrugInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DrugInfoWidget>())
{
    m_ui->setupUi(this);
    m_ui->frame->adjustSize();
    m_ui->label_7->adjustSize();
    // Database texts are shown exactly as stored: markup in them must neither format nor link anything.
    for (QLabel* label : {m_ui->Name, m_ui->Inn, m_ui->Company, m_ui->Kind, m_ui->Dose, m_ui->Box, m_ui->Indication}) {
        label->setTextFormat(Qt::PlainText);
    }

    connect(&m_imageGet, &QtHttpGet::result, this, &DrugInfoWidget::onDrugImageResult);
    // The fill runs from the event loop, after the substitutes model has answered the same change.
    connect(DrugViewModel::instance(), &DrugViewModel::selectedDrugChanged, this,
            &DrugInfoWidget::onDrugViewModelSelectedDrugChanged, Qt::QueuedConnection);
    connect(&m_imageSend, &QtHttpGet::result, this, &DrugInfoWidget::onImageSendResult);

    QDir().mkpath(cacheFolder());
}

DrugInfoWidget::~DrugInfoWidget() = default;

PageSource* DrugInfoWidget::gifDownloader()
{
    // Made on first use: most drugs shown never open a document from this tab.
    if (!m_gifDownloader) {
        m_gifDownloader = PageSource::create(this);
        connect(m_gifDownloader, &PageSource::fileReady, this, &DrugInfoWidget::onPDFDownloader_fileReady);
    }
    return m_gifDownloader;
}

PageSource* DrugInfoWidget::leafletDownloader()
{
    if (!m_leafletDownloader) {
        m_leafletDownloader = PageSource::create(this);
        connect(m_leafletDownloader, &PageSource::fileReady, this, &DrugInfoWidget::onLeafletDownloader_fileReady);
        connect(m_leafletDownloader, &PageSource::error, this, &DrugInfoWidget::onLeafletDownloaderError);
    }
    return m_leafletDownloader;
}

void DrugInfoWidget::openFirstGif()
{
    openGif(0);
}

void DrugInfoWidget::openGif(int index)
{
    if (index < 0 || index >= m_gifEntries.size()) {
        return;
    }
    m_currentGif = m_gifEntries.at(index);
    QString path = m_currentGif->path();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString url = ApiUrls::instance().imagesUrl + path;
    qDebug() << "Url = " << url;
    gifDownloader()->download(url, QStringLiteral("gif") + QString::number(m_currentGif->id()), QStringLiteral(".pdf"));
}

void DrugInfoWidget::onDrugViewModelSelectedDrugChanged(int)
{
    m_ui->pushButton_2->hide();
    if (!DrugSubstituteViewModel::instance()->substitutes().isEmpty()) {
        m_ui->pushButton_2->show();
    }
    m_ui->pushButton->hide();
    m_ui->printButton->show();
    m_ui->printButton->setEnabled(true);
    m_ui->leafletLabel->hide();
    for (PageSource* downloader : {m_gifDownloader, m_leafletDownloader}) {
        if (downloader) {
            downloader->cancel();
        }
    }

    const Drug* drug = selectedDrug();
    if (!drug) {
        return;
    }
    m_ui->Name->setText(drug->name());
    m_ui->Inn->setText(drug->inn());
    m_ui->Company->setText(drug->company());
    m_ui->Kind->setText(drug->kind());
    m_ui->Dose->setText(drug->dose());
    m_ui->Box->setText(drug->box());
    m_ui->DrugImage->clear();
    showPhoto(drug->gid());
    m_ui->Indication->setText(drug->status());

    m_ui->label_7->setTextFormat(Qt::RichText);
    m_ui->label_7->setText(Database::getIndication(drug->iid()));
    if (m_ui->label_7->text().isEmpty()) {
        m_ui->label_7->setText(QStringLiteral("Brak wskazań wg ChPL"));
    }

    fillPrices(drug->refunds());
    if (Database::getLeafletPath(drug->vid()).isEmpty()) {
        m_ui->printButton->hide();
    }
    repaint();
}

void DrugInfoWidget::fillPrices(const QList<Price>& prices)
{
    QWidget* list = m_ui->refundPriceList;
    if (QLayout* old = list->layout()) {
        while (QLayoutItem* item = old->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        delete old;
    }
    auto* rows = new QVBoxLayout();
    list->setLayout(rows);

    // Without a full-payment price the column would keep an earlier drug's price.
    bool hasFullPrice = false;
    for (const Price& price : prices) {
        qDebug() << price.refundLevel().name();
        if (price.refundLevel().name() == fullPaymentName) {
            m_ui->fullPriceItem->setPrice(price);
            hasFullPrice = true;
        } else {
            rows->addWidget(new PriceItem(price));
        }
    }
    m_ui->fullPriceFrame->setVisible(hasFullPrice);
    m_ui->line->setVisible(hasFullPrice);
}

void DrugInfoWidget::showPhoto(const QString& gid)
{
    // The group's id names a file only when it cannot step out of the cache folder or name another file.
    const bool cacheable = isPlainName(gid);
    if (!cacheable) {
        qWarning().noquote() << "Group id not usable as a file name, photo not cached:" << gid;
    } else {
        const QDir cache(cacheFolder());
        const QString fileName = photoFileName(gid);
        const QStringList cached =
            cache.entryList({QStringLiteral("*.png")}, QDir::Files | QDir::CaseSensitive | QDir::Hidden);
        if (cached.contains(fileName)) {
            const QPixmap photo(cache.filePath(fileName));
            if (!photo.isNull()) {
                m_ui->DrugImage->setPixmap(photo);
                return;
            }
            // A broken file would hide the photo for good: drop it and ask the service again.
            qWarning().noquote() << "Cached photo does not load, fetching it again:" << fileName;
            QFile::remove(cache.filePath(fileName));
        }
    }
    m_photoRequestGid = gid;
    m_imageGet.get(ApiUrls::instance().drugImageUrl + QString::fromLatin1(QUrl::toPercentEncoding(gid)));
}

void DrugInfoWidget::onDrugImageResult(QNetworkReply* reply)
{
    const QString gid = m_photoRequestGid;
    const Drug* drug = selectedDrug();
    const bool current = drug && drug->gid() == gid;
    const auto placeholder = [this, current] {
        if (current) {
            showPlaceholderPhoto();
        }
    };
    if (reply->error() != QNetworkReply::NoError) {
        placeholder();
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bodyText(reply), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        placeholder();
        return;
    }
    const QString source = document.array().first().toObject().value(QStringLiteral("src")).toString();
    if (source.isEmpty()) {
        placeholder();
        return;
    }
    QPixmap photo;
    photo.loadFromData(QByteArray::fromBase64(source.toLatin1()));
    if (photo.isNull()) {
        return;
    }
    if (isPlainName(gid)) {
        savePhoto(photo, QDir(cacheFolder()).filePath(photoFileName(gid)));
    }
    if (current) {
        m_ui->DrugImage->setPixmap(photo);
        repaint();
    }
}

void DrugInfoWidget::showPlaceholderPhoto()
{
    m_ui->DrugImage->setPixmap(QPixmap(QStringLiteral(":/icons/placeholderDrugImage")));
    m_ui->pushButton->show();
    repaint();
}

void DrugInfoWidget::on_pushButton_clicked()
{
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Wybierz zdjęcie"), QStringLiteral("/home/"),
                                                          tr("Zdjęcia (*.png *.jpg *.bmp)"));
    qDebug() << "Filename" << fileName;
    if (fileName.isEmpty()) {
        return;
    }
    // A file that is no picture is sent all the same, with an empty image.
    const QImage image(fileName);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    const Drug* drug = selectedDrug();
    const QJsonObject upload{
        {QStringLiteral("app_key"), AppSettings::appKey()},
        {QStringLiteral("image"), QString::fromLatin1(png.toBase64())},
        {QStringLiteral("send_date"), Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
        {QStringLiteral("vid"), drug ? drug->vid() : QStringLiteral("-1")},
    };
    m_imageSend.post(ApiUrls::instance().newDrugImageUrl, QJsonDocument(upload).toJson(QJsonDocument::Compact));
}

void DrugInfoWidget::onImageSendResult(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        return;
    }
    const QByteArray body = bodyText(reply);
    qDebug() << "Response" << body;
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    if (answer.value(QStringLiteral("status")).toString() == QLatin1String("success")) {
        return;
    }
    // The service's message is shown as plain text: a rich-text box would open its links by itself.
    QMessageBox box(QMessageBox::Information, QString(), answer.value(QStringLiteral("message")).toString(),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void DrugInfoWidget::on_printButton_clicked()
{
    const Drug* drug = selectedDrug();
    if (!drug) {
        return;
    }
    const QString url = ApiUrls::instance().leafletApiUrl + Database::getLeafletPath(drug->vid());
    qDebug() << "Url" << url;
    if (MainWindow* window = MainWindow::instance()) {
        window->showStatusMessage(QStringLiteral("Trwa pobieranie ulotki dla leku"), statusTimeout);
    }
    m_ui->leafletLabel->show();
    m_ui->printButton->setEnabled(false);
    leafletDownloader()->download(url, drug->vid(), QStringLiteral(".pdf"));
}

void DrugInfoWidget::onLeafletDownloader_fileReady()
{
    if (MainWindow* window = MainWindow::instance()) {
        window->clearStatusMessage();
    }
    m_ui->printButton->setEnabled(true);
    m_ui->leafletLabel->hide();
    PageViewers::openWindow(QStringLiteral("Ulotka"), m_leafletDownloader);
}

void DrugInfoWidget::onLeafletDownloaderError()
{
    // The source has reported the failure; the button must not stay stuck. The status message just expires.
    m_ui->printButton->setEnabled(true);
    m_ui->leafletLabel->hide();
}

void DrugInfoWidget::onGifDataClicked(QModelIndex index)
{
    openGif(index.row());
}

void DrugInfoWidget::onPDFDownloader_fileReady()
{
    if (!m_currentGif) {
        return;
    }
    PageViewers::openWindow(m_currentGif->name() + QStringLiteral(" z dnia ") + m_currentGif->date(), m_gifDownloader);
}

void DrugInfoWidget::on_showFullChPLButton_clicked()
{
    const Drug* drug = selectedDrug();
    if (!drug) {
        return;
    }
    qDebug() << drug->gid() << drug->vid();
    // The name goes into the fragment unchanged, so whatever it holds the address stays on the search site.
    const QUrl url(ApiUrls::instance().chplSearchUrl + drug->name() + QStringLiteral("=status!!warn!!level!"),
                   QUrl::TolerantMode);
    QDesktopServices::openUrl(url);
}

void DrugInfoWidget::on_pushButton_2_clicked()
{
    const Drug* drug = selectedDrug();
    if (!drug) {
        return;
    }
    StatisticsSender::sendSubstituteView(QStringLiteral("button"), drug->vid());
    if (MainWindow* window = MainWindow::instance()) {
        window->showSubstitutes();
    }
}
