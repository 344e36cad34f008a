#pragma once

#include <QtGlobal>

// Asks a window to close as a window manager's close button does, with a WM_DELETE_WINDOW message: the server
// of the tests runs no window manager that would send it. False when the display could not be opened.
bool sendCloseRequest(qulonglong window);
