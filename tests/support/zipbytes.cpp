#include "zipbytes.h"

#include <zip.h>

QByteArray zipOf(const QList<ZipEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        return QByteArray();
    }
    // The buffer outlives the archive, which writes its bytes into it on close.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    bool ok = archive != nullptr;
    for (const ZipEntry& entry : entries) {
        if (!ok) {
            break;
        }
        zip_source_t* data = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        ok = data && zip_file_add(archive, entry.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) >= 0;
        if (!ok && data) {
            zip_source_free(data);
        }
    }
    ok = archive && ok && zip_close(archive) == 0;
    if (!ok && archive) {
        zip_discard(archive);
    }
    QByteArray bytes;
    zip_stat_t stat;
    if (ok && zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(int(stat.size));
        if (zip_source_read(buffer, bytes.data(), stat.size) != zip_int64_t(stat.size)) {
            bytes.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}
