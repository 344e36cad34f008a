#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

// Hears the keys of the whole desktop: barcode readings, key chords and Escape.
class KeyboardReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardReader)

public:
    // Created on the first call, never destroyed.
    static KeyboardReader* instance();

    ~KeyboardReader() override;

    // Whether Shift, Ctrl or Alt is held, as the reader has heard it.
    bool isModifierPressed() const;

signals:
    void newReading(QString value);
    void shortcut(QKeySequence sequence);
    void escape();

private:
    KeyboardReader();
};
