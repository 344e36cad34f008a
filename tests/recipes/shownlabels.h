#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a person sees of a label inside a widget: its text, or that it is not shown.
namespace ShownLabels
{
QString hidden();
QString text(const QWidget* top, const QLabel* label);
// The label named `name` among the children of `top`.
QString text(const QWidget* top, const char* name);
} // namespace ShownLabels
