#pragma once

#include <QString>
#include <QtGlobal>

// The reader's key codes: those of the Windows keyboard, so that every back end speaks one language.
namespace VirtualKey
{
constexpr quint32 NoKey = 0x00;
constexpr quint32 Return = 0x0D;
constexpr quint32 Shift = 0x10;
constexpr quint32 Control = 0x11;
constexpr quint32 Alt = 0x12;
constexpr quint32 Escape = 0x1B;
constexpr quint32 PageUp = 0x21;
constexpr quint32 PageDown = 0x22;
constexpr quint32 End = 0x23;
constexpr quint32 Home = 0x24;
constexpr quint32 Left = 0x25;
constexpr quint32 Up = 0x26;
constexpr quint32 Right = 0x27;
constexpr quint32 Down = 0x28;
constexpr quint32 Insert = 0x2D;
constexpr quint32 Delete = 0x2E;
constexpr quint32 Digit0 = 0x30;
constexpr quint32 Digit9 = 0x39;
constexpr quint32 A = 0x41;
constexpr quint32 Z = 0x5A;
constexpr quint32 LeftWindows = 0x5B;
constexpr quint32 RightWindows = 0x5C;
constexpr quint32 Applications = 0x5D;
constexpr quint32 KeypadDivide = 0x6F;
constexpr quint32 NumLock = 0x90;
constexpr quint32 LeftShift = 0xA0;
constexpr quint32 RightShift = 0xA1;
constexpr quint32 LeftControl = 0xA2;
constexpr quint32 RightControl = 0xA3;
constexpr quint32 LeftAlt = 0xA4;
constexpr quint32 RightAlt = 0xA5;

bool isShift(quint32 vk);
bool isControl(quint32 vk);
bool isAlt(quint32 vk);
bool isMainRowDigit(quint32 vk);
// The Qt key of a code, 0 for codes without one.
int toQtKey(quint32 vk);
// A key's name in chords: "Shift", "Ctrl" or "Alt" for the modifiers, else Qt's native text of the key.
QString nameOfQtKey(int qtKey);
} // namespace VirtualKey
