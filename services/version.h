#pragma once

#include <QString>

// A four-part program version, ordered part by part as numbers: 1.6.10.0 is newer than 1.6.5.0.
class Version final
{
public:
    Version() = default;
    Version(uint major, uint minor, uint build, uint revision);

    uint major() const;
    uint minor() const;
    uint build() const;
    uint revision() const;
    void setMajor(uint major);
    void setMinor(uint minor);
    void setBuild(uint build);
    void setRevision(uint revision);

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const;
    bool operator<(const Version& other) const;
    bool operator>(const Version& other) const;
    bool operator<=(const Version& other) const;
    bool operator>=(const Version& other) const;

    // Pieces split at "."; a piece that is not an unsigned 32-bit number counts as 0, missing pieces are 0 and
    // pieces after the fourth are ignored.
    static Version fromString(const QString& text);
    // The four parts joined by ".".
    QString toString() const;

private:
    uint m_major = 0;
    uint m_minor = 0;
    uint m_build = 0;
    uint m_revision = 0;
};
