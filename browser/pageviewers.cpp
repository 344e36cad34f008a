#include "browser/pageviewers.h"

#include <QLabel>

#include "utils/imageviewersource.h"

// Until the program has its page viewer, both show the first page as a plain picture.
namespace
{

QLabel* firstPageLabel(ImageViewerSource* source)
{
    auto* label = new QLabel;
    if (source && source->getPageCount() > 0)
        label->setPixmap(source->getPage(0));
    return label;
}

} // namespace

namespace PageViewers
{

QWidget* openWindow(const QString& title, ImageViewerSource* source)
{
    QLabel* window = firstPageLabel(source);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!title.isEmpty())
        window->setWindowTitle(title);
    window->show();
    return window;
}

QWidget* createEmbedded(ImageViewerSource* source)
{
    QLabel* viewer = firstPageLabel(source);
    viewer->setObjectName(QStringLiteral("gifPdfViewer"));
    return viewer;
}

} // namespace PageViewers
