#pragma once

#include <QString>

// Hands a link from the drug database to the system's browser, but only an http or https address with a host: any
// other scheme (file:, a program's own) could open a local file or start a program. Anything else is logged once as
// a warning and not opened. True when the system handler took the address.
bool openWebUrl(const QString& url);
