#pragma once

#include <QString>

// Every address the program sends requests to. Built once from the settings before the
// first request and fixed for the rest of the run.
class ApiUrls final
{
public:
    static const ApiUrls& instance();
    // Rebuilds the catalogue from the current settings; tests only.
    static void reloadForTest();

    // Base addresses.
    QString apiDesktopUrl;
    QString mobileApiUrl;
    QString imagesUrl;
    QString homePageUrl;
    QString leafletApiUrl;
    QString refundAttachmentUrl;
    QString chplSearchUrl;

    // Desktop API.
    QString appVersionUrl;
    QString appVersionListUrl;
    QString appVersionFileUrl;
    QString newDrugImageUrl;
    QString userPharmacyUrl;
    QString newUserUrl;
    QString userAdditionalUrl;
    QString updateUserAdditionalUrl;
    QString updateUserPharmacyUrl;
    QString isLoginAvailableUrl;
    QString userAgreementUrl;
    QString usageScannedEanUrl;
    QString usageSearchUrl;
    QString usageClickUrl;
    QString usageRecipeGroupUrl;
    QString usageRecipeDrugUrl;
    QString usageSubstituteViewUrl;
    QString usageSubstituteClickUrl;

    // Database API.
    QString dbInfoUrl;
    QString dbInfoRefundUrl;
    QString dbGetUrl;
    QString drugImageUrl;

private:
    ApiUrls();
    static ApiUrls& mutableInstance();
};
