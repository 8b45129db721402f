/*
 * Keeps the drawer's cash as one number in a text file: a change reads the old amount, adds to it
 * and writes the new total, at once in Add or later through the file StageAdd prepares. A staged
 * file holds a total, not a difference, so the amount must not change between staging and placing.
 */
#include "sales/cashbox.h"

#include <QFile>

#include "core/setup.h"
#include "core/stagedfile.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "sales/tzlvar_alloc.h"
#include "shared/docentry/docline.h"

namespace sales::cashbox {

QString File() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("NowCasherAmt.emd")); }

double Amount() { return TMVarsFormat::SafeStrToFloat(TMVarsFiles::ReadFirstLine(File())); }

bool SetAmount(double amount) { return TMVarsFiles::WriteTextFile(sqlNumber(amount), File()); }

bool SetAmountText(const QString& amount) { return TMVarsFiles::WriteTextFile(TMVarsFormat::CheckNumText(amount), File()); }

bool Add(double amount)
{
    // Nothing to add counts as success and does not create a missing file.
    if (amount == 0)
        return true;
    return SetAmount(Amount() + amount);
}

std::unique_ptr<StagedFile> StageAdd(double amount)
{
    if (amount == 0 || !QFile::exists(File()))
        return nullptr;
    const std::optional<QByteArray> bytes = TMVarsFiles::TextFileChange(sqlNumber(Amount() + amount), File());
    if (!bytes)
        return nullptr;
    return std::make_unique<StagedFile>(File(), *bytes);
}

double CashOf(const QString& amtModeId, const QString& realAmt)
{
    // Mode "-1" with "50.00" gives 0; another mode with "50.00" gives 50.
    if (amtModeId.trimmed() == QLatin1String("-1"))
        return 0;
    return shared::CellNumber(realAmt);
}

}  // namespace sales::cashbox
