#pragma once

#include <QString>

// True for a name safe to use as a file name as it stands: only ASCII letters, digits, "_" and "-", not empty, and
// not starting with "-" (which a program run on the file could read as an option). Anything else (a dot, a slash,
// a blank, a letter outside ASCII) could step out of a folder or name a different file on another system.
bool isPlainName(const QString& name);
