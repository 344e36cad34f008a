#pragma once

#include <QString>
#include <QVariant>

#include "records/sectionshortcut.h"

// Deployment settings: the service origins and the error-report DSN. Each origin is
// stored without a path; a trailing "/" is dropped so that fixed paths join cleanly.
class AppSettings final
{
public:
    AppSettings() = delete;

    static QString apiDesktopOrigin();
    static QString mobileApiOrigin();
    static QString imagesOrigin();
    static QString homePageOrigin();
    static QString leafletApiOrigin();
    static QString refundAttachmentOrigin();
    static QString chplSearchOrigin();
    static QString sentryDsn();
    // The installation key, read afresh on every call; empty when none is stored.
    static QString appKey();
    // Whether the shortcut editor was already offered on a first display of the main window.
    static bool seenShortcutsPage();
    // Stored and written out at once, so that a crash later in the run does not offer the editor again.
    static void setSeenShortcutsPage(bool seen);

    // The section shortcuts in stored order; a chord that is no key sequence and converts to none reads as empty.
    static SectionShortcuts sectionShortcuts();
    // Replaces the whole stored table, then asks the dispatcher to reread it.
    static void storeSectionShortcuts(const SectionShortcuts& shortcuts);
    // Whether the stored table changed since the dispatcher last read it.
    static bool refreshShortcuts();
    static void setRefreshShortcuts(bool refresh);

    static QVariant value(const QString& key, const QVariant& defaultValue = QVariant());

private:
    static QString origin(const QString& key, const QString& defaultValue);
};
