#include "version.h"

#include <tuple>

#include <QStringList>

namespace
{
uint partOf(const QStringList& pieces, int index)
{
    if (index >= pieces.size()) {
        return 0;
    }
    bool ok = false;
    const uint part = pieces.at(index).toUInt(&ok);
    return ok ? part : 0;
}
} // namespace

Version::Version(uint major, uint minor, uint build, uint revision)
    : m_major(major)
    , m_minor(minor)
    , m_build(build)
    , m_revision(revision)
{
}

uint Version::major() const
{
    return m_major;
}

uint Version::minor() const
{
    return m_minor;
}

uint Version::build() const
{
    return m_build;
}

uint Version::revision() const
{
    return m_revision;
}

void Version::setMajor(uint major)
{
    m_major = major;
}

void Version::setMinor(uint minor)
{
    m_minor = minor;
}

void Version::setBuild(uint build)
{
    m_build = build;
}

void Version::setRevision(uint revision)
{
    m_revision = revision;
}

bool Version::operator==(const Version& other) const
{
    return std::tie(m_major, m_minor, m_build, m_revision) ==
           std::tie(other.m_major, other.m_minor, other.m_build, other.m_revision);
}

bool Version::operator!=(const Version& other) const
{
    return !(*this == other);
}

bool Version::operator<(const Version& other) const
{
    return std::tie(m_major, m_minor, m_build, m_revision) <
           std::tie(other.m_major, other.m_minor, other.m_build, other.m_revision);
}

bool Version::operator>(const Version& other) const
{
    return other < *this;
}

bool Version::operator<=(const Version& other) const
{
    return !(other < *this);
}

bool Version::operator>=(const Version& other) const
{
    return !(*this < other);
}

Version Version::fromString(const QString& text)
{
    if (text.isEmpty()) {
        return Version();
    }
    const QStringList pieces = text.split(QLatin1Char('.'));
    return Version(partOf(pieces, 0), partOf(pieces, 1), partOf(pieces, 2), partOf(pieces, 3));
}

QString Version::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(m_major).arg(m_minor).arg(m_build).arg(m_revision);
}
