#pragma once

#include "records/drug.h"

class QWidget;

// The ways the package line of a drug row can read, shared by the tests of every drug row: the _data() function
// calls addPackageLineCases(), the test builds its row from packageLineDrug() and checks it with
// comparePackageLine().
void addPackageLineCases();
// "Dormivil" with vid "7", no international name, and the package, dose and form of the current case.
Drug packageLineDrug();
// Compares the row's labelBox, labelDose and labelForm with the current case.
void comparePackageLine(const QWidget& row);
