#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

// The live top-level windows of one class, shown or not, in Qt's order. Windows built without a parent are
// reached this way, as a pharmacist would see them.
template <typename Window> QList<Window*> topLevelWindows()
{
    QList<Window*> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* typed = qobject_cast<Window*>(window)) {
            found.append(typed);
        }
    }
    return found;
}
