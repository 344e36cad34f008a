#include "zipmaker.h"

#include <zip.h>

#include <QFile>
#include <QTemporaryDir>

QByteArray ZipMaker::make(const QList<Entry>& entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.zip"));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return {};
    }
    // libzip reads the sources when the archive is closed.
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                   : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return {};
        }
        if (entry.stored) {
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ZipMaker::withDamagedEntry(QByteArray archive, const QByteArray& entryBytes)
{
    const int at = archive.indexOf(entryBytes);
    if (at >= 0) {
        archive[at + entryBytes.size() / 2] = char(archive.at(at + entryBytes.size() / 2) ^ 0x5a);
    }
    return archive;
}
