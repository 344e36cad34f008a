#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "records/advert.h"
#include "records/recipedrug.h"
#include "records/recipegroup.h"

class QListWidget;

namespace Ui
{
class RecipeWidget;
}

// The compounded-prescriptions page ("Receptury"): recipe groups, the recipe drugs of the selected group with a
// search line, and the recipes of the selected drug as cards. What is shown lives in the widgets; the selections
// of the two lists drive everything. It never calls MainWindow::instance while it is built: the main window's
// pointer is set only after its form, which builds this page, is done.
class RecipeWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeWidget)

public:
    explicit RecipeWidget(QWidget* parent = nullptr);
    ~RecipeWidget() override;

    // Refills the recipe groups from the drug database and selects the first one, which sends its usage report.
    void fillRecipeGroups();

public slots:
    // Shows the advert provider's current banner and remembers where a click on it leads.
    void changeAd(AdvertType advertType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_recipeGroups_itemSelectionChanged();
    void on_recipeDrugs_itemSelectionChanged();
    void on_drugBaseButton_clicked();
    void on_searchLineEdit_textChanged(const QString& text);

private:
    void fillRecipeDrugs();
    void filterRecipeDrugs(const QString& text);
    void showRecipes();
    void clearRecipes();

    std::optional<RecipeGroup> selectedGroup() const;
    std::optional<RecipeDrug> selectedDrug() const;

    std::unique_ptr<Ui::RecipeWidget> m_ui;
    bool m_noRecipePictureSet = false;
};
