#pragma once

namespace Database
{
} // namespace Database
