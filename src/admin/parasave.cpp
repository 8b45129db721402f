/*
 * Takes the dialog's state through the OK step: checks, collecting, writing and applying.
 * PrepareSave runs ValidateParas, then repeats the rules so that the state is consistent;
 * SaveValues turns the state into key and value pairs. SaveParas sends the database part as one
 * batch and only after its success updates SysPara and writes the workstation files. ApplySaved
 * then refreshes what depends on SysPara, so it belongs after a successful SaveParas.
 */
#include "admin/parasave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/paracatalogue.h"
#include "admin/paramodel.h"
#include "core/globals.h"
#include "core/hooks/shared.h"
#include "core/inifile.h"
#include "core/password.h"
#include "core/savebatch.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace admin::para {

namespace {


// Returns true for "refused", so a check in ValidateParas can return its result directly. The page
// and focus tell the window where to take the operator.
bool refuse(ParaModel& m, const char* page, const char* control, const QString& text)
{
    m.activePage = S(page);
    m.focus = S(control);
    TMVarsMsg::ShowInfo(text);
    return true;
}

bool storedInPaEx(const QString& key)
{
    if (key == QLatin1String("SysModel"))
        return true;
    const syspara::Field* f = syspara::findField(key);
    // Src::SPara is left out although it is also in the database: SaveParas writes those values as
    // one whole row, not key by key.
    return f
           && (f->source == syspara::Src::PaEx || f->source == syspara::Src::PaExThenEmd
               || f->source == syspara::Src::PaExRepair);
}

QString emdFile(const QString& key) { return Setup.AppPath + key + QStringLiteral(".emd"); }
QString aParaFile() { return Setup.AppPath + QStringLiteral("APara.ini"); }

bool writable(const QString& file)
{
    const QFileInfo fi(file);
    // A file that does not exist yet is judged by its folder, since saving would have to create it
    // there.
    return fi.exists() ? fi.isWritable() : QFileInfo(fi.absolutePath()).isWritable();
}

} // namespace

// True means the save must stop, the reverse of PrepareSave. The checks stop at the first refusal,
// and empty edits get their defaults only when all have passed.
bool ValidateParas(ParaModel& m)
{
    if (m.text(S("eGoodsTitle")).trimmed().isEmpty())
        return refuse(m, "tsMaterial", "eGoodsTitle", S("商品称谓不能为空！"));
    if (m.text(S("eSellerTitle")).trimmed().isEmpty())
        return refuse(m, "tsMaterial", "eSellerTitle", S("业务员称谓不能为空！"));
    if (m.text(S("eAppTitle")).trimmed().isEmpty())
        m.setText(S("eAppTitle"), SysPara.OrigAppTitle);
    // The name in force until now, not the one just typed, is used in the messages.
    const QString goods = SysPara.GoodsTitle;
    if (m.on(S("cbFourDir")) != m.fourDirAtLoad) {
        QString count;
        TMVarsSql::GetSqlValue(S("select count(*) from aMaterial where substring(")
                                   + SQLLang.SubstrArgs(S("Material_ID"), S("1"), S("2")) + S(")<>'FW' "),
                               count);
        // The directory levels may change only while the count is exactly "0"; any other result,
        // an empty one included, refuses. Codes beginning with "FW" are not counted.
        if (count.trimmed() != QLatin1String("0"))
            return refuse(m, "tsMaterial", "cbFourDir",
                          goods + S("字典中已建立了") + goods + S("代码，不能再更改目录级别！"));
    }
    if (TMVarsFormat::SafeStrToFloat(m.text(S("eScoreRate"))) <= 0.00001)
        return refuse(m, "tsPara", "eScoreRate", goods + S("会员积分比率不能小于等于0"));
    if (m.shown(S("cbPermitOut")) && m.on(S("cbPermitOut"))) {
        // Compares with the database, so the warning comes only when negative stock is being newly
        // allowed, not at each OK while it is already stored as "Y".
        QString stored;
        TMVarsSql::GetSqlValue(S("select Para_Name from sPaEx where Para_ID='PermitOut'"), stored);
        if (stored.trimmed() != QLatin1String("Y")) {
            m.activePage = S("tsRemainNum");
            if (TMVarsMsg::AskWarning(S("确实要允许负库存吗？\r\n注：允许负库存时库存容易乱，建议慎用！！！")) != IDYES) {
                m.focus = S("cbPermitOut");
                // Stops the save but leaves the box ticked for the operator to change.
                return true;
            }
        }
    }
    const std::pair<const char*, const char*> fills[] = {
        {"ePosSelStyle", "1"},          {"ePosPageWidth", "75mm"},        {"ePreRetailPara", "1"},
        {"ePreJobPara", "1"},           {"eInUnitPriceType", "字典的进货价"}, {"ePreRetailType", "字典的零售价"},
        {"ePreJobType", "字典的批发价"},
    };
    for (const auto& [name, value] : fills)
        if (m.text(S(name)).isEmpty())
            m.setText(S(name), S(value));
    return false;
}

bool PrepareSave(ParaModel& m)
{
    if (ValidateParas(m))
        return false;
    if (m.medicine() && !m.on(S("cbViewBatch_No"))) {
        m.activePage = S("tsListStyle");
        m.focus = S("cbViewBatch_No");
        TMVarsMsg::ShowWarning(S("入库时录入批号必须选中"));
        // The box is corrected here, yet the save still stops, so the operator sees the change and
        // must press OK again.
        m.setOn(S("cbViewBatch_No"), true);
        return false;
    }
    // permitOutRule asks only when the box changes; this covers a box that was already unticked
    // when the page came to the front. A refusal ticks it and stops the save.
    if (m.shown(S("cbPermitOut")) && !m.on(S("cbPermitOut")) && m.activePage == QLatin1String("tsRemainNum")
        && !ParaModel::MayForbidNegativeStock()) {
        m.setOn(S("cbPermitOut"), true);
        return false;
    }
    // Rules run only on a change, so loaded values that contradict each other could still stand.
    // Running them again here settles that before SaveValues reads the state.
    ApplyOutArithRules(m);
    ApplySelfDefRules(m);
    if (m.on(S("cbHideClient")))
        m.setOn(S("cbHideScore"), true);
    // The rule table has no row for cbAccDefAmt, so this dependence takes effect only at OK.
    if (m.on(S("cbAccDefAmt")))
        m.setOn(S("cbHideCharge"), true);
    if (m.on(S("cbPopSoundAmt"))) {
        m.setOn(S("cbPopCashForm"), true);
        m.setOn(S("cbNonePopAmtView"), false);
    }
    if (m.on(S("cbWarnGetDays")))
        m.setOn(S("cbViewGetDays"), true);
    return true;
}

QList<ParaValue> SaveValues(const ParaModel& m)
{
    QList<ParaValue> out;
    for (const Control& c : catalogue()) {
        if (!c.key || c.kind == Kind::Folder)
            continue;
        if (c.has(RepairOnly) && m.edition() != '4')
            continue;
        const QString key = c.keyName();
        QString value = m.value(c);
        if (c.kind == Kind::Radio) {
            // A shared key is saved by its selected button alone.
            bool shared = false;
            for (const Control* other : radiosOf(c.group))
                shared = shared || (other != &c && other->key && other->keyName() == key);
            // With two buttons of values "1" and "2" under one key, only the selected one is
            // added; the other would add a second entry with "N" for the same key. A button with
            // its own key goes on and saves "N" when off.
            if (shared && !m.on(c.objectName()))
                continue;
        }
        if (c.kind == Kind::Password) {
            // An empty edit means the password stays as it is. A new one leaves this function only
            // as its hash.
            if (value.isEmpty())
                continue;
            value = password::hash(value);
        } else if (m.posOnly() && !onDevicePage(c) && value == m.loadedValue(key)) {
            // The front desk's variant saves its device page in full, but a key of another page
            // only when it differs from the value filled in.
            continue;
        }
        out.append({&c, key, value});
    }
    return out;
}

bool SaveParas(ParaModel& m)
{
    const QList<ParaValue> values = SaveValues(m);
    SaveBatch batch;
    // Only when auditing is being switched on: the existing rows get state 'V' in the same batch
    // as the parameter. SysPara still holds the old value here, so this must come before it is
    // updated.
    if (m.on(S("cbNeed_InAudit")) && SysPara.Need_InAudit != QLatin1String("Y"))
        batch.add(S("update aAuditor set Audit_State='V' "));
    if (m.on(S("cbNeedAudit")) && SysPara.NeedAudit != QLatin1String("Y"))
        batch.add(S("update aOutMemo set Audit_State='V' "));

    bool sParaChanged = false;
    QStringList files;
    for (const ParaValue& v : values) {
        const syspara::Field* f = syspara::findField(v.key);
        // Database keys join the batch; for the others only the file they will go to is noted.
        // APara.ini is noted only if it exists, as it is not created here.
        if (storedInPaEx(v.key)) {
            DBVar->AddParaUpsert(batch, v.key, v.value);
        } else if (f && f->source == syspara::Src::SPara) {
            sParaChanged = true;
        } else if (f && f->source == syspara::Src::Emd) {
            files << emdFile(v.key);
        } else if (f && QFile::exists(aParaFile())) {
            files << aParaFile();
        }
    }
    files.removeDuplicates();
    // Tested before the batch runs, so a file that cannot be written stops the save while nothing
    // has changed yet.
    for (const QString& file : files)
        if (!writable(file)) {
            TMVarsMsg::ShowWarning(S("参数文件不能写入：") + QDir::toNativeSeparators(file));
            return false;
        }

    // Gives the old value for a key that is not among those being saved, as can happen in the
    // front desk's variant, so that the new sPara row is complete.
    const auto newValue = [&values](const QString& key, const QString& current) {
        for (const ParaValue& v : values)
            if (v.key == key)
                return v.value;
        return current;
    };
    if (sParaChanged || !m.posOnly()) {
        batch.add(S(" delete from sPara "));
        // The placeholders follow the column list, not the column numbers: PF6 stands last and
        // takes HideScore, while PrnPageGap goes to PF4. Keep both lists in step when adding a
        // column.
        batch.add(S(" insert into sPara(PF1,PF2,PF3,PF4,PF5,PF7,PF8,PF9,PF10,PF6) values(?,'N','',?,'',?,?,?,?,?) "),
                  {newValue(S("GoodsTitle"), SysPara.GoodsTitle), SysPara.PrnPageGap,
                   newValue(S("HideColor"), SysPara.HideColor), newValue(S("HideClient"), SysPara.HideClient),
                   newValue(S("HideStuff"), SysPara.HideStuff), newValue(S("AutoWarn"), SysPara.AutoWarn),
                   newValue(S("HideScore"), SysPara.HideScore)});
    }
    // On failure SysPara, Setup and the files are still untouched.
    if (!TMVarsSql::ExecSaveBatch(batch))
        return false;

    // Committed: the record and the workstation files follow. A file is written only for a value
    // that changed, "APara.ini" once for all its keys.
    QStringList failed;
    IniFile ini(aParaFile());
    bool iniChanged = false;
    for (const ParaValue& v : values) {
        // SysModel is a number and not a string member, so it cannot go through f->member and is
        // handled first.
        if (v.key == QLatin1String("SysModel")) {
            SysPara.SysModel = quint8(v.value.toUInt());
            continue;
        }
        const syspara::Field* f = syspara::findField(v.key);
        if (!f)
            continue;
        // Compared before the next line overwrites the old value.
        const bool changed = SysPara.*f->member != v.value;
        SysPara.*f->member = v.value;
        if (f->source == syspara::Src::Emd) {
            // Also written when unchanged but missing, so a lost file is restored.
            if ((changed || !QFile::exists(emdFile(v.key))) && !TMVarsFiles::WriteTextFile(v.value, emdFile(v.key)))
                failed << emdFile(v.key);
        } else if ((f->source == syspara::Src::Ini || f->source == syspara::Src::StartUpIni) && f->where
                   && ini.exists() && ini.readString(QString::fromLatin1(f->where), v.key) != v.value) {
            // The test compares with the text in the file and not with SysPara, so an entry that
            // has drifted from the record is corrected too.
            ini.writeString(QString::fromLatin1(f->where), v.key, v.value);
            iniChanged = true;
        }
    }
    if (iniChanged && !ini.save())
        failed << aParaFile();
    // These texts are built from SysPara, so they are set after the loop has updated it.
    PrnBrandText = SysPara.HideZlqSoft == QLatin1String("Y") ? QString() : S("【Zelquin软件】");
    DBVar->BadMateMsg = SysPara.GoodsTitle + S("号输入错误或为禁用状态。");
    Setup.BakPath = m.text(S("eUSER_DIR"));
    Setup.AutoBakPath = m.text(S("eAutoBakPath"));
    // The database has already been saved, so a failed file is only reported and the function
    // still returns true.
    if (!failed.isEmpty())
        TMVarsMsg::ShowWarning(S("参数文件写入失败：") + QDir::toNativeSeparators(failed.join(S("、"))));
    return true;
}

void ApplySaved()
{
    DBVar->SetNumFormats();
    DBVar->SetupMainMenu();
    DBVar->ShowSysModel();
    // Changes only the record in memory; nothing is stored for it here.
    if (SysPara.SysModel == 1)
        SysPara.PactFmtClient = S("N");
    // The navigator follows when the dialog has closed (EditSysParams), OK or not.
}

} // namespace admin::para
