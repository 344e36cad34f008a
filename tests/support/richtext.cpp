#include "richtext.h"

#include <QTextBlock>
#include <QTextDocument>

RenderedRichText renderRichText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    RenderedRichText rendered{document.toPlainText(), {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) {
                rendered.links << format.anchorHref() << it.fragment().text();
            }
        }
    }
    return rendered;
}
