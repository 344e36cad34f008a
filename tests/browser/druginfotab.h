#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "support/fakehttpserver.h"
#include "support/scriptedpagesources.h"
#include "support/tempprogramfolder.h"

class Drug;
class DrugInfoWidget;
class QLabel;
class QPushButton;
class QWidget;

// The first of the sources that was asked for a download, or null; and how many downloads all were asked for.
ScriptedPageSource* downloadingSource(const ScriptedPageSources& sources);
int downloadCount(const ScriptedPageSources& sources);

// The information tab over the drug fixtures, with fresh drug and substitute models, scripted page sources that
// answer only when a test emits their signals, and the photo service on a local server (answering no photo unless a
// test says otherwise).
class DrugInfoTab final
{
public:
    explicit DrugInfoTab(const QStringList& dataFiles = {"drugs.sql", "refunds.sql", "druginfo.sql"});
    ~DrugInfoTab();
    Q_DISABLE_COPY_MOVE(DrugInfoTab)

    TempProgramFolder& folder();
    FakeHttpServer& service();
    const FakeHttpServer& service() const;
    ScriptedPageSources& sources();
    // From now on the tab makes the program's own page sources, which fetch and render real documents.
    void useRealPageSources();
    DrugInfoWidget& tab() const;
    // A second tab, as after a restart of the program.
    std::unique_ptr<DrugInfoWidget> makeAnotherTab() const;

    // Adds the drug of that vid from the fixture (or the given record) and lets the queued fill run.
    void select(const QString& vid);
    void select(const Drug& drug);
    void clearSelection();
    // Delivers the queued fill of a selection change.
    static void settle();

    QLabel* label(const char* name) const;
    QPushButton* button(const char* name) const;
    QWidget* widget(const char* name) const;
    // The price texts of the refunded rows, top to bottom.
    QStringList refundValues() const;
    QString cachePath(const QString& fileName) const;

    // The path and query a photo request for the group is sent to.
    static QByteArray photoTarget(const QString& gid);
    // A photo answer holding a picture of that size.
    static QByteArray photoAnswer(const QSize& size);

private:
    TempProgramFolder m_folder;
    FakeHttpServer m_service;
    ScriptedPageSources m_sources;
    std::unique_ptr<DrugInfoWidget> m_tab;
};
