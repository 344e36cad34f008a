#pragma once

#include <memory>

#include <QList>
#include <QStringList>

#include "support/statisticsrecorder.h"
#include "support/tempprogramfolder.h"

class DrugRecipeItem;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class RecipeWidget;

// The recipe page over its own fixture database, with the usage reports it sends caught. The page's widgets are
// reached by their object names, as a pharmacist's eye would find them.
class RecipePage final
{
public:
    // The fixture's groups in table order and the full drug lists of the first two.
    static const QStringList groups;
    static const QStringList syrups;
    static const QStringList ointments;

    explicit RecipePage(const QStringList& dataFiles = {"recipepage.sql"});
    ~RecipePage();
    Q_DISABLE_COPY_MOVE(RecipePage)

    TempProgramFolder& folder();
    RecipeWidget& page() const;

    QListWidget* groupList() const;
    QListWidget* drugList() const;
    QLineEdit* searchLine() const;
    QLabel* label(const char* name) const;
    QWidget* widget(const char* name) const;
    QPushButton* drugBaseButton() const;

    QStringList groupNames() const;
    QStringList drugNames() const;
    // The cards in the order they stand in the card area.
    QList<DrugRecipeItem*> cards() const;
    // Shown as far as the page is concerned, whether or not the page itself is on screen.
    bool shown(const char* name) const;
    // The empty state of the recipe column: picture shown, card area hidden and without cards, no drug name.
    bool recipeColumnEmpty() const;

    // Types into the search line key by key, letters outside ASCII included.
    void type(const QString& text) const;
    void selectGroup(int row) const;
    void selectDrug(int row) const;

    // Ids sent in recipe-group and recipe-drug usage reports, in order.
    QList<int> groupReports() const;
    QList<int> drugReports() const;

private:
    TempProgramFolder m_folder;
    StatisticsRecorder m_recorder;
    std::unique_ptr<RecipeWidget> m_page;
};
