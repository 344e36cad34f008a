#pragma once

#include <QString>
#include <QWidget>

// The scanned-drug pop-up: a small window on top of all others that shows a scanned drug and its sections.
class BubbleBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BubbleBox)

public:
    explicit BubbleBox(QWidget* parent = nullptr);
    ~BubbleBox() override;

signals:
    void mousePressed();
    void sectionClicked(const QString& section);

public slots:
    void remove();
};
