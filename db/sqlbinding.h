#pragma once

#include <QString>
#include <QVariant>

// The one rule by which every query binds the values that come from outside its statement text.
namespace SqlBinding
{
// An id held as text: a whole number (optional leading '-', digits only, within 64 bits) binds as an integer,
// so that it equals a column holding that number whatever the column's declared type; anything else as text.
QVariant id(const QString& id);
// A text compared as text; never NULL, so that an empty text still equals an empty column.
QVariant text(const QString& text);
} // namespace SqlBinding
