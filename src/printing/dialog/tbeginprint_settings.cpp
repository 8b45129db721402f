// Loading and saving the print dialog's settings (the stores are in printsettings.h).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/dialog/printsettings.h"
#include "printing/dialog/printstyles.h"
#include "printing/dialog/tbeginprint_f.h"

namespace printing {

namespace {

// [Prn] switches of the " 高级 " page, loaded for sales-out documents and saved for every type.
const QStringList& bpSharedSwitches()
{
    // Each key doubles as the name of its box: "NotPrnNo" belongs to "cbNotPrnNo". A key added
    // here therefore needs a box of that name on the page High() searches, because load and save
    // both use the result directly.
    static const QStringList keys = {"NotPrnNo",     "NotPrnTel",         "NotPrnAddr",    "PrnComAddr",    "ViewAsShouHuo",
                                     "BigRptFont",   "ViewWareNo",        "ViewClientAddrTel", "ViewInvoice", "HideAuditor",
                                     "HideOutNo",    "AuthorNoEnd",       "HideRptSeller", "HideRptAuthorizeNo", "HideRptRemark",
                                     "HandleManSign", "WareNoToAcc"};
    return keys;
}

// [Prn] keys of the sales-out list (key, control), saved while that list shows.
const QList<std::pair<const char*, const char*>>& bpSalesOutSwitches()
{
    // The control is named separately because it need not follow from the key: "ViewReceiveMan20"
    // is held by cbViewReceiveMan.
    static const QList<std::pair<const char*, const char*>> keys = {
        {"ViewOutGenName", "cbViewOutGenName"}, {"ViewOutReagentType", "cbViewOutReagentType"},
        {"ViewStorePos", "cbViewStorePos"},     {"HideRptFaceQuali", "cbHideRptFaceQuali"},
        {"InRptRealSaleAmt", "cbInRptRealSaleAmt"}, {"ViewReceiveMan20", "cbViewReceiveMan"},
        {"IsOutSignMan", "cbIsOutSignMan"},     {"Prn279", "cbPrn279"},
        {"PrnA4", "cbPrnA4"},                   {"ViewOutBar_No", "cbViewOutBar_No"}};
    return keys;
}

// [Prn] keys of the stock-in list, as (key, control). "IsInSignMan11" uses the box cbIsOutSignMan,
// which the sales-out list uses for "IsOutSignMan", so one box stands for two stored values and
// the document type decides which is read or written.
const QList<std::pair<const char*, const char*>>& bpStockInSwitches()
{
    static const QList<std::pair<const char*, const char*>> keys = {
        {"ViewInStorePos", "cbViewInStorePos"},   {"ConcludeNull", "cbConcludeNull"},
        {"OpenAsArriveDate", "cbOpenAsArriveDate"}, {"ViewVerifyDate", "cbViewVerifyDate"},
        {"IsInSignMan11", "cbIsOutSignMan"},      {"ViewGenName", "cbViewGenName"},
        {"ViewComeNum", "cbViewComeNum"},         {"ViewInCreateDate", "cbViewInCreateDate"},
        {"ViewOKNum", "cbViewOKNum"}};
    return keys;
}

// A title still empty gets the seeds, each remembered; the box shows the last.
void bpSeedTitle(QLineEdit* box, const QStringList& seeds)
{
    // A title that came from the unit, the recent inputs or the type set-up wins, and then no seed
    // is remembered either.
    if (!box->text().isEmpty())
        return;
    for (const QString& s : seeds) {
        box->setText(s);
        RememberInput(box->objectName(), s);
    }
}

} // namespace

// Restores the page mode from its switch files and leaves at most one of the three buttons ticked.
// LessPaper is cleared here, and PrintDocumentSettingsLoad ticks it later, after the type set-up,
// if its box is visible.
void TBeginPrint_F::LoadPrintMode()
{
    // Without either file no mode is ticked, which radio buttons allow only outside their group.
    for (QRadioButton* r : {cbMaxPrnRow, cbLinkPage, cbLessPaper})
        r->setAutoExclusive(false);
    cbLinkPage->setChecked(ReadSwitchFile(QStringLiteral("LinkPage")));
    cbMaxPrnRow->setChecked(ReadSwitchFile(QStringLiteral("MaxPrnRow")));
    cbLessPaper->setChecked(false);
    // If both files say yes, MaxPrnRow wins. This has to happen while auto-exclusion is off, since
    // Qt refuses to untick the checked button of an exclusive group.
    if (cbLinkPage->isChecked() && cbMaxPrnRow->isChecked())
        cbLinkPage->setChecked(false);
    for (QRadioButton* r : {cbMaxPrnRow, cbLinkPage, cbLessPaper})
        r->setAutoExclusive(true);
    // setChecked emits no clicked signal, so the handler is run by hand.
    cbMaxPrnRowClick();
}

// Fills the dialog for the current document type in a fixed order: page mode and unit values, the
// type's own switches and title, the type set-up, and last the title seeds, LessPaper and margins.
// A stock-in or sales-out title is looked for in the unit's columns, then in the recent inputs,
// then in the seeds.
void TBeginPrint_F::PrintDocumentSettingsLoad()
{
    const QString word = eType->text();
    const QString bill = eBillType_Name->text();
    LoadPrintMode();
    const UnitPrintColumns unit = ReadUnitPrintColumns(TDBVarUnit::CurComUnit_ID);
    // A unit without a report head of its own prints under its name.
    eReport_Head->setText(unit.Report_Head.isEmpty() ? TDBVarUnit::CurComUnit_Name : unit.Report_Head);
    eService_Tel->setText(unit.Tel);
    cbPrnFW->setChecked(ReadPrnSwitch(QStringLiteral("PrnFW")));
    QString rows;
    // For the listed bill types the unit's stored title is replaced by short name plus bill type:
    // short name "甲" and bill "采购退货单" give "甲采购退货单". For the other bills the stored title stays,
    // and if it is empty the latest remembered input is used.
    auto returnTitle = [&](QLineEdit* title, const QStringList& bills) {
        if (bills.contains(bill))
            title->setText(unit.Com_Short + bill);
        if (title->text().isEmpty())
            title->setText(FirstRecentInput(title->objectName()));
    };
    if (word == QStringLiteral("入库单")) {
        eTitleIn->setText(unit.Title_In);
        rows = unit.RowCount_In;
        returnTitle(eTitleIn, {QStringLiteral("采购退货单")});
        // Stock-in and sales-out keep the no-price choice in separate files, NonePriceIn and
        // NonePriceOut, although they share the box.
        cbNonePrice->setChecked(ReadSwitchFile(QStringLiteral("NonePriceIn")));
        for (const auto& [key, name] : bpStockInSwitches())
            qobject_cast<QCheckBox*>(Control(QString::fromLatin1(name)))->setChecked(ReadPrnSwitch(QString::fromLatin1(key)));
        // The signer's box is shared as well: stock-in reads InSignMan11 here, sales-out reads
        // OutSignMan below.
        eOutSignMan->setText(ReadPrnValue(QStringLiteral("InSignMan11")));
        // This must follow the loading of cbNonePrice: without the right, prices are left out
        // whatever the file says, and the box is locked so that the operator cannot bring them
        // back. Sales-out does the same with Power_P2.
        if (!CurOperator.Power_P1) {
            cbNonePrice->setChecked(true);
            cbNonePrice->setEnabled(false);
        }
    } else if (word == QStringLiteral("出库单")) {
        eOther_AccNo->setPlainText(unit.Other_AccNo);
        eTitleOut->setText(unit.Title_Out);
        rows = unit.RowCount_Out;
        // Stock transfers between warehouses count as returns here, so they too get the composed
        // title.
        returnTitle(eTitleOut, {QStringLiteral("销售退货单"), QStringLiteral("库间调拨单")});
        cbNonePrice->setChecked(ReadSwitchFile(QStringLiteral("NonePriceOut")));
        cbNotPrnMateMemo->setChecked(ReadPrnSwitch(QStringLiteral("NotPrnMateMemo")));
        for (const QString& key : bpSharedSwitches())
            High(QStringLiteral("cb") + key)->setChecked(ReadPrnSwitch(key));
        for (const auto& [key, name] : bpSalesOutSwitches())
            qobject_cast<QCheckBox*>(Control(QString::fromLatin1(name)))->setChecked(ReadPrnSwitch(QString::fromLatin1(key)));
        // The rate falls back to 3 twice: through the default handed to the reader, and again
        // below when the value that comes back is empty.
        const QString rate = ReadPrnValue(QStringLiteral("RptSaleTaxRate"), QStringLiteral("3"));
        eRptSaleTaxRate->setText(rate.isEmpty() ? QStringLiteral("3") : rate);
        eOutSignMan->setText(ReadPrnValue(QStringLiteral("OutSignMan")));
        if (!CurOperator.Power_P2) {
            cbNonePrice->setChecked(true);
            cbNonePrice->setEnabled(false);
        }
    }
    // The stored row count is used if the list offers it, otherwise "17" is selected. For types
    // other than stock-in and sales-out, rows is still empty at this point, so they normally end
    // on "17" too.
    const int rowIndex = eRowCount_Max->findText(rows);
    eRowCount_Max->setCurrentIndex(rowIndex >= 0 ? rowIndex : eRowCount_Max->findText(QStringLiteral("17")));
    eRptMan->setText(FirstRecentInput(eRptMan->objectName()));
    // With this parameter on, the operator's own name replaces the remembered one and cannot be
    // edited.
    if (SysPara.RptManIsOpr == QLatin1String("Y")) {
        eRptMan->setText(CurOperator.Operator_Name);
        eRptMan->setEnabled(false);
    }
    eSubTitle->setText(FirstRecentInput(eSubTitle->objectName()));

    // The other types' titles and their own values, then the type set-up.
    if (word == QStringLiteral("价签")) {
        eMatePriceMan->setText(FirstRecentInput(eMatePriceMan->objectName()));
        // Price labels keep their title among the recent inputs and start with the unit's name
        // when nothing has been remembered.
        const QString t = FirstRecentInput(eTitlePrice->objectName());
        eTitlePrice->setText(t.isEmpty() ? TDBVarUnit::CurComUnit_Name : t);
    } else if (word == QStringLiteral("报修单")) {
        eTitleCarFix->setText(FirstRecentInput(eTitleCarFix->objectName()));
    } else if (word == QStringLiteral("结算单")) {
        eTitleSettle->setText(FirstRecentInput(eTitleSettle->objectName()));
    } else if (word == QStringLiteral("处方")) {
        // Prescriptions and care records keep their title as a [Prn] value instead of a recent
        // input. The default for prescriptions starts with the unit's name.
        eTitleRecipe->setText(ReadPrnValue(QStringLiteral("TitleRecipe"), TDBVarUnit::CurComUnit_Name + QStringLiteral("专用处方")));
    } else if (word == QStringLiteral("养护单")) {
        eTitleMediCare->setText(ReadPrnValue(QStringLiteral("TitleMediCare"), QStringLiteral("药品养护记录单")));
    }
    TypeSetup();
    // Seeding comes last, so it touches just those titles that no earlier source has filled. For
    // stock-in the box ends on "进货清单", and both seeds can be picked from the recent inputs
    // afterwards.
    if (word == QStringLiteral("入库单"))
        bpSeedTitle(eTitleIn, {QStringLiteral("入库清单"), QStringLiteral("进货清单")});
    if (word == QStringLiteral("出库单")) {
        bpSeedTitle(eTitleOut, {QStringLiteral("送货清单"), QStringLiteral("出库清单")});
        bpSeedTitle(eSubTitle, {QStringLiteral("主轴部件供应单"), QStringLiteral("零（部）件供应单")});
    }
    if (word == QStringLiteral("报修单"))
        bpSeedTitle(eTitleCarFix, {QStringLiteral("报修单"), QStringLiteral("维修委托书"), QStringLiteral("(机动车维修委托书)"),
                                   QStringLiteral("外出委托施工单")});
    if (word == QStringLiteral("结算单"))
        bpSeedTitle(eTitleSettle, {QStringLiteral("结算单"), QStringLiteral("维修结算单"), QStringLiteral("机动车维修结算单")});
    // Auto-exclusion is on again by now, so ticking LessPaper unticks the other mode in its group:
    // a stored LessPaper takes precedence over LinkPage and MaxPrnRow.
    if (OwnVisible(cbLessPaper) && ReadSwitchFile(QStringLiteral("LessPaper")))
        cbLessPaper->setChecked(true);
    // The mode may have changed since LoadPrintMode, so the handler runs once more on the final
    // state.
    cbMaxPrnRowClick();
    LoadPageMargins();
}

// Writes back what PrintDocumentSettingsLoad reads. Shared switches go first, then the unit's
// columns and the recent inputs, then the values of the one type whose style list is visible, and
// last the paper gap and margins.
void TBeginPrint_F::PrintDocumentSettingsSave()
{
    const QString word = eType->text();
    const QString bill = eBillType_Name->text();
    // A hidden box belongs to another type or edition and may hold no loaded value, so its file is
    // left as it is.
    for (const auto& [box, key] : {std::pair{cbNotPrnClientPrice, "NotPrnClientPrice"},
                                   std::pair{cbNotPrnTrafficFee, "NotPrnTrafficFee"},
                                   std::pair{cbPrn_AgioPrice, "Prn_AgioPrice"}, std::pair{cbPrnWorkFee, "PrnWorkFee"}}) {
        if (OwnVisible(box))
            WriteSwitchFile(QString::fromLatin1(key), box->isChecked());
    }
    // Both modes are written each time. With LessPaper ticked they are unticked, so both files are
    // switched off and the next load does not bring an old mode back.
    WriteSwitchFile(QStringLiteral("LinkPage"), cbLinkPage->isChecked());
    WriteSwitchFile(QStringLiteral("MaxPrnRow"), cbMaxPrnRow->isChecked());
    if (OwnVisible(cbLessPaper))
        WriteSwitchFile(QStringLiteral("LessPaper"), cbLessPaper->isChecked());
    WritePrnSwitch(QStringLiteral("PrnFW"), cbPrnFW->isChecked());
    WritePrnSwitch(QStringLiteral("NotPrnMateMemo"), cbNotPrnMateMemo->isChecked());
    for (const QString& key : bpSharedSwitches())
        WritePrnSwitch(key, High(QStringLiteral("cb") + key)->isChecked());

    // Titles of these bills were composed from the unit's short name when loading. Saving one
    // would overwrite the unit's ordinary title, so the whole block is skipped for them, including
    // head, phone, row count and the no-price switch.
    const bool returned = bill == QStringLiteral("采购退货单") || bill == QStringLiteral("销售退货单")
        || bill == QStringLiteral("库间调拨单");
    if (!returned) {
        QString title;
        if (word == QStringLiteral("入库单")) {
            if (OwnVisible(cbNonePrice))
                WriteSwitchFile(QStringLiteral("NonePriceIn"), cbNonePrice->isChecked());
            title = eTitleIn->text();
            RememberInput(eTitleIn->objectName(), title);
        } else if (word == QStringLiteral("出库单")) {
            if (OwnVisible(cbNonePrice))
                WriteSwitchFile(QStringLiteral("NonePriceOut"), cbNonePrice->isChecked());
            title = eTitleOut->text();
            RememberInput(eTitleOut->objectName(), title);
        }
        // The unit's columns are written only while the parameter page that carries these boxes is
        // shown.
        if (PageShown(tsPara)) {
            const popcode::BoundSql u = UnitPrintUpdate(TDBVarUnit::CurComUnit_ID, eReport_Head->text(), eService_Tel->text(), word, title,
                                                  eRowCount_Max->currentText());
            TMVarsSql::ExecSql(u.sql, u.values);
        }
    }
    // These three are remembered for every document type, whether or not their box is visible.
    for (QLineEdit* box : {eSubTitle, eRptMan, eMatePriceMan})
        RememberInput(box->objectName(), box->text());

    // The visible style list tells which type's values to store. The first match wins and the
    // other branches are not run; if no list is visible, nothing specific to a style is written.
    if (OwnVisible(eStylePrice)) {
        RememberInput(eTitlePrice->objectName(), eTitlePrice->text());
        WriteValueFile(QStringLiteral("StylePrice"), eStylePrice->currentText());
    } else if (OwnVisible(eStyleCarFix)) {
        RememberInput(eTitleCarFix->objectName(), eTitleCarFix->text());
        WriteValueFile(QStringLiteral("StyleCarFix"), eStyleCarFix->currentText());
        SaveTailNote();
    } else if (OwnVisible(eStyleSettle)) {
        RememberInput(eTitleSettle->objectName(), eTitleSettle->text());
        WriteValueFile(QStringLiteral("StyleSettle"), eStyleSettle->currentText());
        SaveTailNote();
    } else if (OwnVisible(eStyleOut)) {
        // The logo belongs to the selected sales-out style, so it is stored under that style's
        // index.
        SaveLogoSettings();
        for (const auto& [key, name] : bpSalesOutSwitches())
            WritePrnSwitch(QString::fromLatin1(key), qobject_cast<QCheckBox*>(Control(QString::fromLatin1(name)))->isChecked());
        // The rate is stored as typed. If it was cleared, loading shows 3 again.
        WritePrnValue(QStringLiteral("RptSaleTaxRate"), eRptSaleTaxRate->text());
        WritePrnValue(QStringLiteral("OutSignMan"), eOutSignMan->text());
        WriteValueFile(QStringLiteral("StyleOut"), eStyleOut->currentText());
        SaveTailNote();
    } else if (OwnVisible(eStyleIn)) {
        for (const auto& [key, name] : bpStockInSwitches())
            WritePrnSwitch(QString::fromLatin1(key), qobject_cast<QCheckBox*>(Control(QString::fromLatin1(name)))->isChecked());
        // Same box as OutSignMan above but under the stock-in key, matching the load.
        WritePrnValue(QStringLiteral("InSignMan11"), eOutSignMan->text());
        WriteValueFile(QStringLiteral("StyleIn"), eStyleIn->currentText());
        SaveTailNote();
    } else if (OwnVisible(eStyleRecipe)) {
        WriteValueFile(QStringLiteral("StyleRecipe"), eStyleRecipe->currentText());
        WritePrnValue(QStringLiteral("TitleRecipe"), eTitleRecipe->text());
    } else if (OwnVisible(eStyleMediCare)) {
        WriteValueFile(QStringLiteral("StyleMediCare"), eStyleMediCare->currentText());
        WritePrnValue(QStringLiteral("TitleMediCare"), eTitleMediCare->text());
    }

    // The parameter in memory and the one in the database change together, so later prints in this
    // session see the new value without reading it again. The statement has no where clause and
    // sets PF4 in each row of sPara.
    SysPara.PrnPageGap = cbIsPaperLink->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    TMVarsSql::ExecSql(QStringLiteral("update sPara set PF4=?"), {SysPara.PrnPageGap});
    SavePageMargins();
}

// Margins are stored per margin kind of the document type. For an unknown type, or when nothing
// can be read, the boxes keep what they show.
void TBeginPrint_F::LoadPageMargins()
{
    const PrintDocType* t = FindPrintDocType(eType->text());
    PageMargins m;
    if (!t || !ReadPageMargins(t->marginKind, m))
        return;
    cbSelfPageMargin->setChecked(m.self);
    eTopMargin->setText(m.top);
    eBottomMargin->setText(m.bottom);
    eLeftMargin->setText(m.left);
    eRightMargin->setText(m.right);
}

void TBeginPrint_F::SavePageMargins()
{
    const PrintDocType* t = FindPrintDocType(eType->text());
    if (!t)
        return;
    // The values go by position: own-margin flag, top, bottom, left, right. They are passed on as
    // typed, without a range check here.
    WritePageMargins(t->marginKind, {cbSelfPageMargin->isChecked(), eTopMargin->text(), eBottomMargin->text(),
                                     eLeftMargin->text(), eRightMargin->text()});
}

// Shows the logo of the selected sales-out style. The list index is part of each key, so styles
// have separate logos, and changing the order of the list would attach stored logos to other
// styles.
void TBeginPrint_F::LoadLogoSettings()
{
    const int n = eStyleOut->currentIndex();
    eRptLogoPath->setText(ReadPrnValue(LogoKey(QStringLiteral("RptLogoPath"), n)));
    // "0" puts the logo in the page head and any other value in the page foot. A missing value
    // counts as "0".
    const QString parent = ReadPrnValue(LogoKey(QStringLiteral("ImgLogoParent"), n), QStringLiteral("0"));
    (parent == QLatin1String("0") ? rbPageHead : rbPageFoot)->setChecked(true);
    eImgLeftMargin->setText(ReadPrnValue(LogoKey(QStringLiteral("ImgLeftMargin"), n), QStringLiteral("0")));
    eImgTopMargin->setText(ReadPrnValue(LogoKey(QStringLiteral("ImgTopMargin"), n), QStringLiteral("0")));
}

// Stores the four logo values under the index selected at the time of the call, so it has to run
// while the style they belong to is still selected.
void TBeginPrint_F::SaveLogoSettings()
{
    const int n = eStyleOut->currentIndex();
    WritePrnValue(LogoKey(QStringLiteral("RptLogoPath"), n), eRptLogoPath->text());
    WritePrnValue(LogoKey(QStringLiteral("ImgLogoParent"), n), rbPageHead->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    WritePrnValue(LogoKey(QStringLiteral("ImgLeftMargin"), n), eImgLeftMargin->text());
    WritePrnValue(LogoKey(QStringLiteral("ImgTopMargin"), n), eImgTopMargin->text());
}

} // namespace printing
