#pragma once

#include <memory>

#include <QtGlobal>

class DrugBaseWidget;
class StatisticsRecorder;

// The drug page on its own, shown at the main window's size, over fresh drug and advert models whose adverts change
// only when a test asks; the usage reports it makes are recorded, and its pack photos go to a refused local port. The
// database is the caller's TempProgramFolder.
class DrugPageFixture final
{
public:
    DrugPageFixture();
    ~DrugPageFixture();
    Q_DISABLE_COPY_MOVE(DrugPageFixture)

    DrugBaseWidget& page();
    StatisticsRecorder& recorder();

private:
    std::unique_ptr<StatisticsRecorder> m_recorder;
    std::unique_ptr<DrugBaseWidget> m_page;
};
