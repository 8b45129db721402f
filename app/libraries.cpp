/*
 * Calls the registration functions of twelve libraries one after another, shared first. main calls
 * it once, after constructing the QApplication and before RunStartup, so whatever the libraries
 * register is in place when startup begins.
 */
#include "libraries.h"

#include "admin/register.h"
#include "finance/register.h"
#include "inventory/register.h"
#include "masterdata/register.h"
#include "printing/register.h"
#include "purchasing/register.h"
#include "repair/register.h"
#include "reports/register.h"
#include "sales/register.h"
#include "shared/register.h"
#include "presales/register.h"
#include "clinic/register.h"

void registerProgramLibraries()
{
    shared::registerShared();
    masterdata::registerMasterData();
    reports::registerReports();
    inventory::registerInventory();
    finance::registerFinance();
    purchasing::registerPurchasing();
    sales::registerSales();
    admin::registerAdmin();
    printing::registerPrinting();
    repair::registerRepair();
    presales::registerPresales();
    clinic::registerClinic();
}
