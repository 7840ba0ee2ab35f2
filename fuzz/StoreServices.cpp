/*
 * Collects service names from the family declarations and a fixed list into one vector without
 * duplicates. Callers use a name's position as its number, so a change in the declarations or in
 * the order here changes which service an existing fuzz input calls.
 */
#include "fuzz/StoreServices.h"

#include "hostapp/store/RecordTypes.h"

#include <algorithm>

std::vector<QString> StoreServiceNames() {
    std::vector<QString> names;
    const auto add = [&names](const char* name) {
        const QString service = QLatin1String(name);
        // A service shared by several types or roles keeps the position where it first appeared.
        if (std::find(names.begin(), names.end(), service) == names.end())
            names.push_back(service);
    };
    for (const FamilyDecl* family : Families()) {
        for (const TypeDecl& type : family->types)
            add(type.listService);
        for (const char* service :
             {family->itemService, family->addService, family->editService, family->verifyService,
              family->deleteService, family->undoService})
            add(service);
    }
    for (const char* service :
         {"Get_Account_SysParam", "Get_SysParam_Encrypt", "RIViru_GetJJDM", "RIViru_GetXtfz",
          "Get_Fund_DateOffset", "Cal_sgbltzCheck", "Cal_sgbltz", "Cal_rgbltzCheck", "Cal_rgbltz"})
        add(service);
    return names;
}
