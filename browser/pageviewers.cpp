#include "browser/pageviewers.h"

#include <QObject>

#include "browser/imageviewer.h"
#include "utils/imageviewersource.h"

namespace
{
constexpr float minZoom = 0.5f;
constexpr float maxZoom = 4.0f;

ImageViewer* newWindow(const QString& title, ImageViewerSource* source)
{
    auto* viewer = new ImageViewer(title, source, minZoom, maxZoom);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->showFirstImage();
    return viewer;
}
} // namespace

namespace PageViewers
{

ImageViewer* openWindow(const QString& title, ImageViewerSource* source)
{
    ImageViewer* viewer = newWindow(title, source);
    // A window left open when its page's source goes (at exit, say) must not turn a page of a dead source.
    if (auto* object = dynamic_cast<QObject*>(source)) {
        QObject::connect(object, &QObject::destroyed, viewer, &QWidget::close);
    }
    viewer->show();
    return viewer;
}

ImageViewer* openWindow(const QString& title, std::unique_ptr<ImageViewerSource> source)
{
    ImageViewer* viewer = newWindow(title, source.get());
    // destroyed() comes after the viewer's own destructor, so the source outlives every use of it.
    QObject::connect(viewer, &QObject::destroyed, [owned = source.release()] { delete owned; });
    viewer->show();
    return viewer;
}

ImageViewer* createEmbedded(ImageViewerSource* source)
{
    auto* viewer = new ImageViewer(QString(), source, minZoom, maxZoom);
    viewer->setObjectName(QStringLiteral("gifPdfViewer"));
    viewer->showFirstImage();
    return viewer;
}

} // namespace PageViewers
