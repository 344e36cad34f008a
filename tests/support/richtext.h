#pragma once

#include <QString>
#include <QStringList>

// A rich-text label's text as the label shows it once parsed: its plain text, and each link as its target followed
// by its visible text.
struct RenderedRichText
{
    QString text;
    QStringList links;
};

RenderedRichText renderRichText(const QString& html);
