#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QGridLayout;
class QLayout;
class QParallelAnimationGroup;
class QPushButton;
class QScrollArea;
class QToolButton;

// An expandable block of the drug page: a header with an optional icon, the title and an arrow, and below it a
// content area that opens and closes with an animation. Opening a description section (one without an icon) is
// counted as a click of the big window; warnings carry their icon and count nothing.
class CollapsibleSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollapsibleSection)

public:
    // An icon id of 0 or less means no icon; above 0 the icon is ":/icons/<id>.png".
    CollapsibleSection(int iconId, const QString& title, int animationDuration, QWidget* parent = nullptr);
    ~CollapsibleSection() override;

    // Installs the content, replacing any earlier one, and sizes the animations after it.
    void setContentLayout(QLayout* layout);
    QScrollArea* contentArea() const;
    // The title as given, whatever the button shows.
    QString title() const;
    // Each clicks the arrow when the section is in the other state, so it animates and reports like a click.
    void expand();
    void collapse();
    bool isExpanded() const;

    void setExtraValue(int value);
    int extraValue() const;

private:
    void onToggled(bool checked);

    QGridLayout* m_mainLayout = nullptr;
    QToolButton* m_toggleButton = nullptr;
    QFrame* m_headerLine = nullptr;
    QParallelAnimationGroup* m_animations = nullptr;
    QScrollArea* m_contentArea = nullptr;
    QPushButton* m_titleButton = nullptr;
    int m_animationDuration = 0;
    int m_iconId = 0;
    int m_extraValue = 0;
    QString m_title;
};
