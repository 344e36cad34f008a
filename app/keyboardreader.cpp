#include "keyboardreader.h"

KeyboardReader* KeyboardReader::instance()
{
    static KeyboardReader* reader = new KeyboardReader;
    return reader;
}

KeyboardReader::KeyboardReader() = default;

KeyboardReader::~KeyboardReader() = default;

bool KeyboardReader::isModifierPressed() const
{
    return false;
}
