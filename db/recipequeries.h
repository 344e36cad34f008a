#pragma once

#include <QList>
#include <QString>

#include "records/drugrecipe.h"
#include "records/recipedrug.h"
#include "records/recipegroup.h"
#include "records/recipesubstance.h"

namespace Database
{
// Every recipe group, in no fixed order.
QList<RecipeGroup> getRecipeGroups();
// The drugs of a group that have a recipe with at least one substance, ordered by name.
QList<RecipeDrug> getRecipeDrugs(int groupId);
// Those drugs of getRecipeDrugs(groupId) whose name, synonym or substances text begins with `searchText`, in the same
// order. Case is ignored on both sides by Unicode rules; "%" and "_" in the text are LIKE wildcards. A text holding
// a NUL character matches nothing.
QList<RecipeDrug> searchRecipeDrugs(int groupId, const QString& searchText);
// The recipes of a recipe drug, each with the drug's name, in no fixed order.
QList<DrugRecipe> getDrugRecipes(int recipeDrugId);
// The ingredients of a recipe whose substance exists, in no fixed order.
QList<RecipeSubstance> getRecipeSubstances(int recipeId);
} // namespace Database
