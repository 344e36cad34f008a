#pragma once

#include <QString>

#include "records/advert.h"

namespace Database
{
// One advert picked at random, each joined link or group row being one chance; the empty advert when there
// is none.
Advert getRandomAdvert();

// The statement behind the query, for whoever runs it outside the program (bench/).
namespace Sql
{
extern const QString randomAdvert;
} // namespace Sql
} // namespace Database
