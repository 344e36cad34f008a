#pragma once

#include <QWidget>

#include "records/advert.h"

// The compounded-prescriptions page ("Receptury"). It never calls MainWindow::instance while it is built: the
// main window's pointer is set only after its form, which builds this page, is done.
class RecipeWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeWidget)

public:
    explicit RecipeWidget(QWidget* parent = nullptr);
    ~RecipeWidget() override;

    // Refills the recipe groups from the drug database and selects the first one.
    void fillRecipeGroups();

public slots:
    void changeAd(AdvertType advertType);
};
