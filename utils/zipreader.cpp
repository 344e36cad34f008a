#include "zipreader.h"

#include <limits>
#include <memory>

#include <zip.h>

#include <QFile>

namespace
{
struct ArchiveCloser
{
    void operator()(zip_t* archive) const
    {
        zip_discard(archive);
    }
};

struct EntryCloser
{
    void operator()(zip_file_t* file) const
    {
        zip_fclose(file);
    }
};
} // namespace

QByteArray ZipReader::readEntry(const QString& zipPath, const QString& entryName)
{
    int openError = 0;
    const std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) {
        return {};
    }
    const QByteArray name = entryName.toUtf8();
    const zip_int64_t index = zip_name_locate(archive.get(), name.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size == 0 || stat.size > zip_uint64_t(std::numeric_limits<int>::max())) {
        return {};
    }
    const std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
    if (!file) {
        return {};
    }
    QByteArray bytes(int(stat.size), Qt::Uninitialized);
    zip_int64_t total = 0;
    while (total < zip_int64_t(stat.size)) {
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + total, stat.size - zip_uint64_t(total));
        if (read <= 0) {
            return {};
        }
        total += read;
    }
    // The CRC is compared once the end of the entry is read: one more read must find it, and no error.
    char extra = 0;
    if (zip_fread(file.get(), &extra, 1) != 0) {
        return {};
    }
    return bytes;
}
