#pragma once

#include <QString>

// A name turned into a file stem that is safe in any folder and that no other name turns into: ASCII letters and
// digits stay, every other byte of the name's UTF-8 form becomes "_" and two upper-case hex digits. The stem holds
// no "/", "." or "-", so it can neither leave its folder nor pass for an option of a command it is given to.
QString fileStem(const QString& name);
