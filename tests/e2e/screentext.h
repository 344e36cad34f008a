#pragma once

#include <QRect>
#include <QString>

// The text a person reads in a part of a screenshot, recognised by tesseract with its Polish data, every run of
// white space made one blank; empty when the picture or the reader is missing. The screen is drawn the same way on
// every run, so the same pixels give the same words.
QString readScreenText(const QString& screenshot, const QRect& region);
// Whether the reader and its Polish data are installed.
bool canReadScreenText();
