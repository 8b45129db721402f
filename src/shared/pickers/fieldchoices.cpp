/*
 * Opens the chooser that suits a query field and leaves the choice in the global
 * CodeResult.crFields, which callers read afterwards. PickFieldValue matches the field name
 * against a chain of branches that lead to a dictionary picker or, for fixed words, to
 * ShowListChoice. The list chooser gives back a display word in [0]; wordToCode then moves the
 * word to [1] and puts its code in [0], so it has to run after the dialog closes. PickDate works
 * apart from this and returns its result directly.
 */
#include "shared/pickers/fieldchoices.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>

#include "core/coderesult.h"
#include "core/datepopup.h"
#include "core/globals.h"
#include "core/hooks/shared.h"
#include "core/listchooser.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace shared {

namespace {

// The list chooser on screen, if one is; the QPointer turns null by itself when the dialog is
// deleted.
QPointer<TcListBox_F> g_listChoice;

// Grows crFields with empty strings until [i] exists, so a short list can be read or written. The
// reference holds only until the list next grows.
QString& crField(int i)
{
    while (CodeResult.crFields.size() <= i)
        CodeResult.crFields.append(QString());
    return CodeResult.crFields[i];
}

// The word chosen goes to [1], its code to [0]; codes[i] belongs to words[i], otherCode to the rest.
void wordToCode(const QStringList& words, const QStringList& codes, const QString& otherCode)
{
    // Copied, since [0] is overwritten below. codes needs at least as many entries as words.
    const QString word = crField(0);
    crField(1) = word;
    const qsizetype i = words.indexOf(word);
    crField(0) = i >= 0 ? codes[i] : otherCode;
}

// The query fields whose values come from a code table named at run time.
QString codeTableOfField(const QString& field)
{
    // A field that is not listed gives an empty string, which lets PickFieldValue go on to its
    // later branches.
    static const QHash<QString, QString> tables{
        {"MaterialUnit_Name", "cMaterialUnit"},       {"ComUnit_Name", "cComUnit"},
        {"SupplierCom_Name", "cSupplierCom"},         {"StorePos_Name", "aStorePos"},
        {"Client_Name", "aClient"},                   {"Enrollment_Name", "cEnrollment"},
        {"EduDegree_Name", "cEduDegree"},             {"Metier_Name", "cMetier"},
        {"FamilyStructrue_Name", "cFamilyStructrue"}, {"FamilyMInclude_Name", "cFamilyMInclude"},
        {"Province_Name", "cProvince"},               {"City_Name", "cCity"},
        {"ClientType_Name", "cClientType"}};
    return tables.value(field);
}

} // namespace

// Names are compared exactly, case included, and the first match wins. A field that matches no
// branch leaves crFields as it was, so an earlier choice may still be there. Branches that pass
// QString() ignore text.
void PickFieldValue(const QString& f, const QString& text)
{
    auto is = [&f](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (f == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"CardType_Name"}))
        PickCardType(QString(), QString());
    else if (is({"CertifiType_Name"}))
        PickCodeTable(QString(), QStringLiteral("cCertifiType"));
    else if (is({"Client_Property"}))
        PickClientProperty(QString(), QString());
    else if (is({"C_Seller", "Co_Seller", "Cs_Seller"}))
        PickCoSeller(QString(), QString());
    else if (is({"Operator_Name", "Input_Man"}))
        PickOperator(QString());
    else if (is({"SupplyType_Name"}))
        PickSupplyType(QString(), QString());
    else if (is({"Audit_State"}))
        PickAuditState();
    else if (is({"MidType_Name"}))
        PickMidType(QString(), QString());
    else if (is({"oBizType_Name"}))
        PickBizType(QString(), QString());
    else if (is({"oBillType_Name"}))
        PickOutBillType(QString(), QString());
    else if (is({"iBillType_Name"}))
        PickInBillType(QString(), QString());
    else if (is({"TrafficMode_Name"}))
        PickTrafficMode(QString(), QString());
    else if (is({"Material_Name"}))
        hooks::shared::PickGoods(QString(), QString(), QLatin1Char('M'));
    else if (is({"ProductType_Name"}))
        PickCodeTable(text, QStringLiteral("cProductType"));
    else if (is({"MaterialBigType_Name"}))
        PickBigType(text, QString());
    else if (is({"MaterialTinyType_Name"}))
        PickCodeTable(text, QStringLiteral("cMaterialTinyType"));
    else if (is({"EarnType_Name"}))
        PickEarnType(text);
    else if (is({"PayType_Name"}))
        PickPayType(text, QString());
    else if (const QString table = codeTableOfField(f); !table.isEmpty())
        PickCodeTable(text, table);
    else if (is({"Color_Name"}))
        PickColor(text);
    else if (is({"AmtMode_Name"}))
        PickAmtMode(QString(), QString());
    else if (is({"ReagentType_Name"}))
        PickReagentType(QString(), QString());
    else if (is({"SelfDefKind_Name"}))
        PickSelfDefKind(QString(), QString());
    else if (is({"MateKind_Name"}))
        PickMateKind(QString(), QString());
    else if (is({"MediKind_Name"}))
        PickMediKind(QString(), QString());
    else if (is({"Use_Flag"})) {
        const QStringList words = MVars ? TMVarsForms::UseFlagList : QStringList{"使用", "禁用", "作废"};
        ShowListChoice(SysPara.GoodsTitle + QStringLiteral("号状态"), words, text);
        // Matched by word, not by position: 禁用 is second in the fallback list shown but third
        // here, so it gives "S". A word outside these three gives an empty code.
        if (!crField(0).isEmpty())
            wordToCode({"使用", "作废", "禁用"}, {"Y", "N", "S"}, QString());
    } else if (is({"IsODC", "Is_ReVisit"})) {
        const QStringList words = MVars ? TMVarsForms::YesNoList : QStringList{"是", "否"};
        ShowListChoice(QStringLiteral("是 or 否"), words, text);
        // Only 是 is looked up; 否 gets its "N" through otherCode.
        wordToCode({"是"}, {"Y"}, QStringLiteral("N"));
    }
}

void ShowListChoice(const QString& caption, const QStringList& items, const QString&)
{
    // Returns before [0] is cleared, so a second call does not disturb the result of the open
    // chooser.
    if (g_listChoice && g_listChoice->isVisible())
        return;
    auto* w = new TcListBox_F;
    // The dialog deletes itself on closing, so w must not be used after exec().
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    g_listChoice = w;
    // Emptied before the dialog opens, so that an old value is not taken for a new choice; callers
    // test [0] for empty.
    crField(0).clear();
    QFont font = w->font();
    font.setPointSize(9);
    w->setFont(font);
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::MSWindowsFixedSizeDialogHint);
    // Takes the larger of hint and current size in each direction. It comes after the font, which
    // affects the hint, and before the centring, which uses the final size.
    w->setFixedSize(w->sizeHint().expandedTo(w->size()));
    w->setWindowTitle(caption);
    w->ListBox1->clear();
    w->ListBox1->addItems(items);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Adding the left and top edges keeps the window centred in the free area when a taskbar
        // takes up that side. With left 0, width 1920 and a 300 wide window, x is 810.
        w->move(r.left() + qRound((r.width() - w->width()) / 2.0), r.top() + qRound((r.height() - w->height()) / 2.0));
    }
    w->exec();
}

void PickAuditState()
{
    const QStringList words{"通过", "不通过", "未审核"};
    ShowListChoice(QStringLiteral("请选择"), words, QString());
    // 不通过 is at index 1 and gives "U". On cancel the conversion is skipped and [1] is not
    // rewritten here, so [0] tells whether a choice was made.
    if (!crField(0).isEmpty())
        wordToCode(words, {"V", "U", "I"}, QString());
}

QString PickDate(const QString& dateText)
{
    // Text in any format other than ShortDateFormat counts as no date, as does empty text; the
    // result is written in that same format.
    QDate start = QDate::fromString(dateText.trimmed(), TMVarsFormat::ShortDateFormat);
    if (!start.isValid())
        start = MVars ? TMVarsFormat::LogDateValue : QDate::currentDate();
    TPopDate_F dialog;
    dialog.setWindowTitle(QStringLiteral("选择日期"));
    dialog.Confirmed = false;
    dialog.eSelect_Date->setDate(start);
    dialog.exec();
    return dialog.Confirmed ? dialog.eSelect_Date->date().toString(TMVarsFormat::ShortDateFormat) : QString();
}

// Starts with " and " and ends with a space because PickGoodsSql appends such a filter straight
// after "where 1=1".
QString AltModelFilter(const QString& materialId, const QString& patternList)
{
    return QStringLiteral(" and Material_Pattern in (") + TMVarsFiles::ToSqlInList(patternList)
           + QStringLiteral(") and Material_ID<>") + SQLLang.Quote(materialId) + QLatin1Char(' ');
}

void PickAltModelGoods(const QString& materialId, const QString& patternList)
{
    // With no models there is nothing to put in the in (...) condition, so the user is told and no
    // picker opens.
    if (patternList.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("当前记录的可替代型号不能为空"));
        return;
    }
    // Mode K, as PickGoodsSql reads it, lists goods per store with their stock, and only those in
    // stock unless permitOut is set.
    hooks::shared::PickGoods(QString(), AltModelFilter(materialId, patternList), QLatin1Char('K'));
}

} // namespace shared
