#include "apiurls.h"

#include "utils/appsettings.h"

ApiUrls::ApiUrls()
    : apiDesktopUrl(AppSettings::apiDesktopOrigin() + QStringLiteral("/api_desktop"))
    , mobileApiUrl(AppSettings::mobileApiOrigin() + QStringLiteral("/mobile"))
    , imagesUrl(AppSettings::imagesOrigin() + QStringLiteral("/imgs/"))
    , homePageUrl(AppSettings::homePageOrigin())
    , leafletApiUrl(AppSettings::leafletApiOrigin() + QStringLiteral("/"))
    , refundAttachmentUrl(AppSettings::refundAttachmentOrigin() + QStringLiteral("/mobile/pdf/index.php?f="))
    , chplSearchUrl(AppSettings::chplSearchOrigin() + QStringLiteral("/#search="))
    , appVersionUrl(apiDesktopUrl + QStringLiteral("/app_version.php?a=version"))
    , appVersionListUrl(apiDesktopUrl + QStringLiteral("/app_version.php?a=list"))
    , appVersionFileUrl(apiDesktopUrl + QStringLiteral("/app_version.php?a=file&f="))
    , newDrugImageUrl(apiDesktopUrl + QStringLiteral("/new_drug_image.php"))
    , userPharmacyUrl(apiDesktopUrl + QStringLiteral("/registration/user_pharmacy.php"))
    , newUserUrl(apiDesktopUrl + QStringLiteral("/registration/new_user.php"))
    , userAdditionalUrl(apiDesktopUrl + QStringLiteral("/registration/user_additional.php"))
    , updateUserAdditionalUrl(apiDesktopUrl + QStringLiteral("/registration/update_user_additional.php"))
    , updateUserPharmacyUrl(apiDesktopUrl + QStringLiteral("/registration/update_user_pharmacy.php"))
    , isLoginAvailableUrl(apiDesktopUrl + QStringLiteral("/registration/is_login_available.php"))
    , userAgreementUrl(apiDesktopUrl + QStringLiteral("/registration/user_agreement.php"))
    , usageScannedEanUrl(apiDesktopUrl + QStringLiteral("/usage/scanned_ean.php"))
    , usageSearchUrl(apiDesktopUrl + QStringLiteral("/usage/search.php"))
    , usageClickUrl(apiDesktopUrl + QStringLiteral("/usage/click.php"))
    , usageRecipeGroupUrl(apiDesktopUrl + QStringLiteral("/usage/recipe_group.php"))
    , usageRecipeDrugUrl(apiDesktopUrl + QStringLiteral("/usage/recipe_drug.php"))
    , usageSubstituteViewUrl(apiDesktopUrl + QStringLiteral("/usage/substitute_view.php"))
    , usageSubstituteClickUrl(apiDesktopUrl + QStringLiteral("/usage/substitute_click.php"))
    , dbInfoUrl(mobileApiUrl + QStringLiteral("/check.php?a=info&app=halmurek&kind=desktop&version=2_file_header&db="))
    , dbInfoRefundUrl(mobileApiUrl +
                      QStringLiteral("/check.php?a=info_refund&app=halmurek&kind=desktop&version=2_file_header&db="))
    , dbGetUrl(mobileApiUrl +
               QStringLiteral("/check.php?a=get&app=halmurek_desktop&kind=windows&version=2_file_header&db="))
    , drugImageUrl(mobileApiUrl + QStringLiteral("/check.php?a=getImage&app=halmurek&kind=desktop&id="))
{
}

ApiUrls& ApiUrls::mutableInstance()
{
    // Function-local static: the first use may come from a posting worker thread.
    static ApiUrls urls;
    return urls;
}

const ApiUrls& ApiUrls::instance()
{
    return mutableInstance();
}

void ApiUrls::reloadForTest()
{
    mutableInstance() = ApiUrls();
}
