#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows its picture scaled to its own size without distortion, and tells layouts the height it
// needs for a width. QLabel::setPixmap is not virtual: the label must be used through this class.
class AspectRatioPixmapLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AspectRatioPixmapLabel)

public:
    explicit AspectRatioPixmapLabel(QWidget* parent = nullptr);
    ~AspectRatioPixmapLabel() override;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

public slots:
    void setPixmap(const QPixmap& pixmap);
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap scaledPixmap() const;

    QPixmap m_pixmap;
};
