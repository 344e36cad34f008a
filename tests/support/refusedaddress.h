#pragma once

#include <QString>

// "http://127.0.0.1:<port>" of a port nobody listens on just now: a request there is refused at once, so a
// program pointed at it is offline without waiting for any time-out.
QString refusedUrl();
