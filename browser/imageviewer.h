#pragma once

#include <functional>
#include <memory>

#include <QPixmap>
#include <QString>
#include <QWidget>

class ImageViewerSource;
class QPrinter;

namespace Ui
{
class ImageViewer;
}

// A document as page images, one page at a time, with paging, zoom (buttons, or a modifier key and the wheel)
// and printing of every page. Pages are asked of the source on every step and never cached; the viewer does not
// own the source, which must outlive it.
class ImageViewer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageViewer)

public:
    // Stands in for the print dialog in tests: prepares the printer and answers whether to print.
    using PrintDialog = std::function<bool(QPrinter& printer)>;

    // An empty title leaves the form's own.
    ImageViewer(const QString& title, ImageViewerSource* source, float minScale, float maxScale,
                QWidget* parent = nullptr);
    explicit ImageViewer(QWidget* parent = nullptr);
    ~ImageViewer() override;

    // Shows page 0 and sets up the page buttons; called once, before the viewer is shown or embedded.
    void showFirstImage();

    ImageViewerSource* source() const;

    // Tests only; an empty dialog restores the real one.
    static void setPrintDialogForTest(PrintDialog dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_prevButton_clicked();
    void on_nextButton_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();

private:
    void scaleImage();
    void zoom(float percent);
    void setZoom(float factor);
    void showPage(int index);
    bool askToPrint(QPrinter& printer);
    void print(QPrinter& printer);

    std::unique_ptr<Ui::ImageViewer> m_ui;
    ImageViewerSource* m_source = nullptr;
    QPixmap m_image;
    int m_index = 0;
    float m_minScale = 0.5f;
    float m_maxScale = 4.0f;
    float m_scale = 1.0f;
};
