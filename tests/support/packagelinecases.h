#pragma once

// The columns "box", "dose", "kind", "boxText" and "doseText" and one row per way the package line of a drug row
// can read, for the _data() function of every drug row's test.
void addPackageLineCases();
