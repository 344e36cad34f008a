#include "giflistitem.h"

#include <QIcon>

#include "services/apiurls.h"

namespace
{
constexpr int iconSide = 40;
constexpr int captionPointSize = 8;
} // namespace

GifListItem::GifListItem(QWidget* parent, const QString& name, const QString& path)
    : QToolButton(parent)
    , m_name(name)
    , m_path(path)
{
    setIcon(QIcon(QStringLiteral(":/icons/pdf-icon")));
    setIconSize(QSize(iconSide, iconSide));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setText(name);
    QFont captionFont = font();
    captionFont.setPointSize(captionPointSize);
    setFont(captionFont);
    setStyleSheet(QStringLiteral("QToolButton {border: 1px solid gray;} "));
    connect(this, &QToolButton::clicked, this, &GifListItem::on_toolButton_clicked);
}

GifListItem::~GifListItem() = default;

void GifListItem::on_toolButton_clicked()
{
    // Only the address: the page that lists the decisions counts its own clicks.
    emit gifClicked(ApiUrls::instance().imagesUrl + m_path);
}
