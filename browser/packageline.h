#pragma once

class Drug;
class QLabel;

// The second line that every drug row shows: package, dose and form side by side. A separator " |" stands only
// after a text that has some text to its right on that line.
namespace PackageLine
{
void fill(const Drug& drug, QLabel* box, QLabel* dose, QLabel* form);
} // namespace PackageLine
