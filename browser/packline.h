#pragma once

class Drug;
class QLabel;

// Fills the last line of a drug row: package, dose and form side by side. The package and the dose end in " |"
// only when they are not empty and some text stands to their right on that line.
void fillPackLine(const Drug& drug, QLabel* box, QLabel* dose, QLabel* form);
