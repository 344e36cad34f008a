#include "recipequeries.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/database.h"
#include "db/querysupport.h"
#include "db/sqlbinding.h"
#include "db/unicodelower.h"

using namespace QuerySupport;

namespace
{
// One row per recipe drug of a group; inner joins, so a drug without an ingredient whose substance exists is left
// out. The search adds its HAVING clause between the grouping and the order.
const char* const recipeDrugsOfGroup = "SELECT rec_drug.id, rec_drug.name, rec_drug.id_group, rec_drug.synon,"
                                       " GROUP_CONCAT(rec_substance.name, ','), MIN(rec_connection.id)"
                                       " FROM rec_drug"
                                       " INNER JOIN rec_recipe ON rec_drug.id = rec_recipe.id_drug"
                                       " INNER JOIN rec_connection ON rec_recipe.id = rec_connection.id_rec"
                                       " INNER JOIN rec_substance ON rec_connection.id_sub = rec_substance.id"
                                       " WHERE rec_drug.id_group = ?"
                                       " GROUP BY rec_drug.id";
const char* const byDrugName = " ORDER BY rec_drug.name";
// The typed text reaches the statement lower-cased by QString::toLower, so the columns are folded the same way;
// SQLite's lower() would leave "Ł" and the other capitals outside A-Z as they are.
const char* const startsWithText = " HAVING unicode_lower(rec_drug.name) LIKE ?"
                                   " OR unicode_lower(rec_drug.synon) LIKE ?"
                                   " OR unicode_lower(GROUP_CONCAT(rec_substance.name, ',')) LIKE ?";

RecipeDrug readRecipeDrug(const QSqlQuery& query)
{
    return RecipeDrug(integer(query, 0), text(query, 1), integer(query, 2), text(query, 3), text(query, 4),
                      integer(query, 5));
}
} // namespace

QList<RecipeGroup> Database::getRecipeGroups()
{
    return allRecords<RecipeGroup>(
        drugDatabase(), QStringLiteral("SELECT id, name FROM rec_group"), {},
        [](const QSqlQuery& query) { return RecipeGroup(integer(query, 0), text(query, 1)); });
}

QList<RecipeDrug> Database::getRecipeDrugs(int groupId)
{
    return allRecords<RecipeDrug>(drugDatabase(), QLatin1String(recipeDrugsOfGroup) + QLatin1String(byDrugName),
                                  {groupId}, readRecipeDrug);
}

QList<RecipeDrug> Database::searchRecipeDrugs(int groupId, const QString& searchText)
{
    const QSqlDatabase db = drugDatabase();
    // SQLite would end the pattern at the NUL; no stored name holds one, so such a text matches nothing.
    if (db.isOpen() && searchText.contains(QChar())) {
        return {};
    }
    if (db.isOpen()) {
        // Without the function the statement fails to prepare and the search finds nothing.
        UnicodeLower::ensureRegistered(db);
    }
    const QVariant pattern = SqlBinding::text(searchText.toLower() + QLatin1Char('%'));
    return allRecords<RecipeDrug>(
        db, QLatin1String(recipeDrugsOfGroup) + QLatin1String(startsWithText) + QLatin1String(byDrugName),
        {groupId, pattern, pattern, pattern}, readRecipeDrug);
}

QList<DrugRecipe> Database::getDrugRecipes(int recipeDrugId)
{
    return allRecords<DrugRecipe>(
        drugDatabase(),
        QStringLiteral("SELECT rec_recipe.id, rec_drug.name, rec_recipe.name, rec_recipe.realization,"
                       " rec_recipe.use_text, rec_recipe.comments"
                       " FROM rec_recipe INNER JOIN rec_drug ON rec_drug.id = rec_recipe.id_drug"
                       " WHERE rec_recipe.id_drug = ?"),
        {recipeDrugId}, [](const QSqlQuery& query) {
            return DrugRecipe(integer(query, 0), text(query, 1), text(query, 2), text(query, 3), text(query, 4),
                              text(query, 5));
        });
}

QList<RecipeSubstance> Database::getRecipeSubstances(int recipeId)
{
    return allRecords<RecipeSubstance>(
        drugDatabase(),
        QStringLiteral("SELECT rec_substance.id, rec_substance.name, rec_substance.effect, rec_connection.amount,"
                       " rec_connection.additional, rec_connection.note"
                       " FROM rec_connection INNER JOIN rec_substance ON rec_substance.id = rec_connection.id_sub"
                       " WHERE rec_connection.id_rec = ?"),
        {recipeId}, [](const QSqlQuery& query) {
            return RecipeSubstance(integer(query, 0), text(query, 1), text(query, 2), text(query, 3), text(query, 4),
                                   text(query, 5));
        });
}
