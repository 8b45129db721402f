/*
 * Carries the sales-out layout between its boxes and disk. Fixed tables and
 * TIntelliItemLists::make supply the item words a box may offer; load reads out.ini, empties an
 * item whose word those lists do not hold, and uses a built-in layout when the file is absent;
 * save writes the same keys back and then the two text files. Values stay strings all the way, so
 * nothing here parses or range-checks a number. The lists and the goods word given to load must
 * belong together, since goods columns are matched by their full text.
 */
#include "printing/configurable/intellisettings.h"

#include <QDir>
#include <QFileInfo>

#include "core/inifile.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tsyspara.h"

namespace printing {

namespace {

// Both members point to literals: the item is decoded as UTF-8, the label as Latin-1, so a label
// has to stay plain ASCII.
struct IntelliLabelRow {
    const char* item;
    const char* label;
};

// Head items in list order with their layout labels.
const IntelliLabelRow kIntelliHeadItems[] = {
    {"购货单位编号", "lClient_ID"},  {"购货单位", "lClient_Name"},
    {"客户地址", "lPost_Addr"},      {"客户电话", "lTel"},
    {"联系人", "llinkMan_Name"},     {"业务员", "lCo_Seller"},
    {"销售日期", "lPerOut_Date"},    {"票据号", "lInvoice_No"},
    {"销售单号", "lOutBase_No"},     {"仓库", "lStorePos_Name"},
    {"销售类型", "loBizType_Name"},  {"发货方式", "lTrafficMode_Name"},
    {"付款方式", "lAmtMode_Name"},   {"总金额", "l_SumAmt"},
    {"自设标签1", "lHCaption10"},    {"自设标签2", "lHCaption11"},
    {"自设标签3", "lHCaption12"},    {"页码", "lPageCount"},
};

// Tail items in list order with their layout labels.
const IntelliLabelRow kIntelliTailItems[] = {
    {"制表人", "lRptMan"},     {"库管员", "lKeep_Man"},   {"审核人", "lCheck_Man"},
    {"经手人", "lOut_Name"},   {"质检员", "lChk_Man"},    {"配送人", "lSendMan"},
    {"签收人", "lSignMan"},    {"会计", "lAcc_Man"},      {"备注", "lOutRemark"},
    {"公司电话", "lComTel"},   {"公司传真", "lComFax"},   {"自设项目1", "lTCaption7"},
    {"自设项目2", "lTCaption8"}, {"自设项目3", "lTCaption9"}, {"页码", "lPageCount2"},
};

// The first row whose whole word matches wins. No row has an empty item, so looking up "no item"
// ends in the empty result, just as an unknown word does.
QString intelliLabelOf(const IntelliLabelRow* rows, int count, const QString& item)
{
    for (int i = 0; i < count; ++i)
        if (item == QString::fromUtf8(rows[i].item))
            return QString::fromLatin1(rows[i].label);
    return {};
}

// The leading empty string is the "no item" choice and shifts the rest by one: row 0 of the head
// table, 购货单位编号, stands at list index 1.
QStringList intelliWordsOf(const IntelliLabelRow* rows, int count)
{
    QStringList words{QString()};
    for (int i = 0; i < count; ++i)
        words << QString::fromUtf8(rows[i].item);
    return words;
}

// Turns a stored word that is not offered into "no item". The match is on the whole word and
// case-sensitive.
QString intelliListed(const QStringList& list, const QString& word)
{
    return list.contains(word) ? word : QString();
}

// Section names used by load and save alike; a name changed on one side only would leave the
// stored values unfound.
const QString kHead = QStringLiteral("Head");
const QString kTail = QStringLiteral("Tail");
const QString kBody = QStringLiteral("Body");
const QString kPage = QStringLiteral("Page");

// Keys count from 1 while the arrays count from 0, so callers pass i + 1: the head entry at index
// 0 is stored as eHCaption1.
QString intelliKey(const char* prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

}  // namespace

// The order of the add calls is the order in the boxes. bodyWords and bodyKeys both walk Body, so
// a word and its key share one index.
TIntelliItemLists TIntelliItemLists::make(const QString& goodsTitle, char editionNo)
{
    TIntelliItemLists l;
    l.Head = intelliWordsOf(kIntelliHeadItems, int(std::size(kIntelliHeadItems)));
    l.Tail = intelliWordsOf(kIntelliTailItems, int(std::size(kIntelliTailItems)));
    using C = TIntelliCell;
    // Captures l by reference, so each call appends to the list being built.
    auto add = [&](const QString& word, const char* key, C cell) {
        l.Body.append({word, QString::fromLatin1(key), cell});
    };
    // Has to come first, so that index 0 means "no column" here as in the head and tail lists.
    l.Body.append({QString(), QString(), C::Text});
    add(QStringLiteral("序号"), "RecNo", C::Line);
    // A goods word of 商品 gives 商品编号 and 商品名称. The file stores the full word, so a layout written
    // under another goods word loses the item of these columns on load, while caption and width
    // remain.
    add(goodsTitle + QStringLiteral("编号"), "Material_ID", C::Text);
    add(QStringLiteral("自设编号"), "SelfDef_No", C::Text);
    add(goodsTitle + QStringLiteral("名称"), "Material_Name", C::Text);
    add(QStringLiteral("通用名"), "Gen_Name", C::Text);
    add(QStringLiteral("单位"), "MaterialUnit_Name", C::Line);
    add(QStringLiteral("规格型号"), "Material_Pattern", C::Text);
    add(QStringLiteral("产地"), "Create_Addr", C::Text);
    add(QStringLiteral("数量"), "PerOut_Num", C::Line);
    add(QStringLiteral("单价"), "Out_UnitPrice", C::Line);
    add(QStringLiteral("金额"), "CurOut_Amt", C::Line);
    add(QStringLiteral("批号"), "Batch_No", C::Text);
    add(QStringLiteral("生产日期"), "Create_Date", C::Text);
    add(QStringLiteral("有效期至"), "Valid_Date", C::Text);
    add(QStringLiteral("批准文号"), "Authorize_No", C::Text);
    // Inserted in the middle of the list: with it 外观质量 stands at index 17, without it at 16.
    // Indexes from here on depend on the edition, which is why layouts store words and not
    // indexes.
    if (editionNo == '1' || editionNo == '3' || editionNo == '5')
        add(QStringLiteral("剂型"), "ReagentType_Name", C::Text);
    add(QStringLiteral("外观质量"), "Face_Quali", C::Text);
    add(QStringLiteral("保质期"), "Protect_Month", C::Text);
    add(QStringLiteral("包装数"), "Pack_Num", C::Line);
    add(QStringLiteral("件数"), "Jian_Num", C::Line);
    add(QStringLiteral("零散数"), "Odd_Num", C::Line);
    add(QStringLiteral("货位"), "Ware_No", C::Text);
    add(QStringLiteral("行备注"), "Row_Remark", C::Text);
    add(QStringLiteral("注册证效期"), "CertValidDate", C::Text);
    // IntelliPresetCustom recognises the custom columns by the text 自设栏目, and noFileDefaults uses
    // 自设栏目1, so these words can only be renamed together with both.
    add(QStringLiteral("自设栏目1"), "BCaption15", C::Line);
    add(QStringLiteral("自设栏目2"), "BCaption16", C::Line);
    add(QStringLiteral("自设栏目3"), "BCaption17", C::Line);
    return l;
}

// Takes SysPara as it is at the time of the call; lists already made do not follow a later change.
TIntelliItemLists TIntelliItemLists::current()
{
    return make(SysPara.GoodsTitle, SysPara.EditionNo);
}

QStringList TIntelliItemLists::bodyWords() const
{
    QStringList words;
    for (const auto& b : Body)
        words << b.Word;
    return words;
}

// Has the same length and order as bodyWords, with an empty key at index 0.
QStringList TIntelliItemLists::bodyKeys() const
{
    QStringList keys;
    for (const auto& b : Body)
        keys << b.Key;
    return keys;
}

// The result points into Body. It is valid only while this object lives and Body is left
// unchanged, so do not keep it from a temporary list.
const TIntelliBodyItem* TIntelliItemLists::bodyItem(const QString& word) const
{
    // The empty word is excluded because it would otherwise match the first entry and pass for a
    // real column.
    for (const auto& b : Body)
        if (!word.isEmpty() && b.Word == word)
            return &b;
    return nullptr;
}

// Copies the key out, so the result does not depend on the lifetime of the lists: 数量 gives
// PerOut_Num.
QString TIntelliItemLists::bodyKey(const QString& word) const
{
    const TIntelliBodyItem* b = bodyItem(word);
    return b ? b->Key : QString();
}

// Searches the head rows only. 页码 exists in both tables, giving lPageCount here and lPageCount2
// from IntelliTailLabel, so the area decides which function to call.
QString IntelliHeadLabel(const QString& item)
{
    return intelliLabelOf(kIntelliHeadItems, int(std::size(kIntelliHeadItems)), item);
}

QString IntelliTailLabel(const QString& item)
{
    return intelliLabelOf(kIntelliTailItems, int(std::size(kIntelliTailItems)), item);
}

// These words are both shown and stored. Renaming one makes the sizes already stored unknown to
// load, and DefaultRowSize has to remain one of them.
QStringList TIntelliSettings::RowSizes()
{
    return {QStringLiteral("7号字"), QStringLiteral("8号字"), QStringLiteral("9号字"),
            QStringLiteral("10号字"), QStringLiteral("11号字")};
}

// Items, positions and widths are parallel arrays, each as long as its Count constant; raising a
// constant without extending them would read past their end. Title and TailNote stay empty here
// and are filled by load.
TIntelliSettings TIntelliSettings::noFileDefaults(const QString& goodsTitle)
{
    TIntelliSettings s;
    const QStringList hItems = {QStringLiteral("购货单位"), QStringLiteral("客户地址"),
                                QStringLiteral("客户电话"), QStringLiteral("联系人"),
                                QStringLiteral("业务员"),   QStringLiteral("销售日期"),
                                QStringLiteral("销售单号"), QStringLiteral("页码"), QString()};
    // Left and top pair up by index: entry 0, 购货单位, sits at 2, 22 and entry 3, 联系人, at 494, 38.
    // The last entry has a position but no item.
    const int hLeft[] = {2, 2, 2, 494, 310, 310, 494, 670, 494};
    const int hTop[] = {22, 38, 54, 38, 38, 54, 54, 20, 54};
    for (int i = 0; i < HeadCount; ++i) {
        s.Head[i].Field = hItems[i];
        // Without the test for an empty item, an unused entry would get a lone "：" as its caption.
        s.Head[i].Caption = hItems[i].isEmpty() ? QString() : IntelliPlacedCaption(hItems[i]);
        s.Head[i].Left = QString::number(hLeft[i]);
        s.Head[i].Top = QString::number(hTop[i]);
    }
    const QStringList tItems = {QStringLiteral("制表人"), QStringLiteral("审核人"),
                                QStringLiteral("配送人"), QStringLiteral("签收人"), QString(),
                                QString()};
    const int tLeft[] = {2, 150, 262, 438, 2, 636};
    for (int i = 0; i < TailCount; ++i) {
        s.Tail[i].Field = tItems[i];
        s.Tail[i].Caption = tItems[i].isEmpty() ? QString() : IntelliPlacedCaption(tItems[i]);
        s.Tail[i].Left = QString::number(tLeft[i]);
        s.Tail[i].Top = QStringLiteral("49");
    }
    // The goods words are built the same way as in TIntelliItemLists::make; with a different goods
    // word the editor could not select these columns. The last two columns have a width but no
    // item.
    const QStringList bItems = {goodsTitle + QStringLiteral("编号"),
                                goodsTitle + QStringLiteral("名称"),
                                QStringLiteral("单位"),     QStringLiteral("规格型号"),
                                QStringLiteral("产地"),     QStringLiteral("数量"),
                                QStringLiteral("单价"),     QStringLiteral("金额"),
                                QStringLiteral("批号"),     QStringLiteral("批准文号"),
                                QStringLiteral("自设栏目1"), QStringLiteral("有效期至"),
                                QString(),                  QString()};
    const int bWidth[] = {50, 100, 25, 70, 100, 30, 40, 50, 70, 90, 50, 70, 70, 40};
    for (int i = 0; i < BodyCount; ++i) {
        s.Body[i].Field = bItems[i];
        // Index 10 is 自设栏目1. It starts with the ready heading 质量 and data 合格 instead of the
        // general 标题@数据; the other columns take their item word as heading.
        s.Body[i].Caption = i == 10 ? QStringLiteral("质量@合格") : bItems[i];
        s.Body[i].Width = QString::number(bWidth[i]);
    }
    // These values serve only when there is no file. For a key missing from an existing out.ini,
    // load has fallbacks of its own, and three differ: page length 103 instead of 102, tail length
    // 33 instead of 24, tail top 88 instead of 62.
    s.PageWidth = QStringLiteral("220");
    s.PageLength = QStringLiteral("102");
    s.HeadLength = QStringLiteral("27");
    s.TailLength = QStringLiteral("24");
    s.TailTop = QStringLiteral("62");
    s.TitleTop = QStringLiteral("-5");
    s.RowHeight = DefaultRowSize();
    s.TopMargin = QStringLiteral("2");
    s.BottomMargin = QStringLiteral("2");
    s.LeftMargin = QStringLiteral("11");
    s.RightMargin = QStringLiteral("10");
    return s;
}

// load and save both take the path from here, so they work on the same file. It lies in a
// subfolder, which save has to create.
QString TIntelliSettings::iniFile(const QString& appPath)
{
    return TMVarsFiles::JoinPath(TMVarsFiles::JoinPath(appPath, QStringLiteral("IntelliRpt")),
                                 QStringLiteral("out.ini"));
}

QString TIntelliSettings::tailFile(const QString& appPath)
{
    return TMVarsFiles::JoinPath(appPath, QStringLiteral("IntelliTail_Out.emd"));
}

QString TIntelliSettings::titleFile(const QString& appPath)
{
    return TMVarsFiles::JoinPath(appPath, QStringLiteral("IntelliTitle_Out.emd"));
}

TIntelliSettings TIntelliSettings::load(const QString& appPath, const TIntelliItemLists& lists,
                                        const QString& goodsTitle)
{
    TIntelliSettings s;
    const IniFile ini(iniFile(appPath));
    // Existence alone decides: an out.ini that is there but empty goes through the keys one by one
    // and does not get the built-in entries.
    if (!ini.exists()) {
        s = noFileDefaults(goodsTitle);
    } else {
        // Built once before the loop, because bodyWords assembles a new list on each call.
        const QStringList bodyWords = lists.bodyWords();
        for (int i = 0; i < HeadCount; ++i) {
            auto& h = s.Head[i];
            h.Caption = ini.readString(kHead, intelliKey("eHCaption", i + 1));
            // Only the item word is checked. The caption and position stay when the word is
            // dropped, so an entry can come back with a caption and no item.
            h.Field = intelliListed(lists.Head, ini.readString(kHead, intelliKey("eHField", i + 1)));
            h.Left = ini.readString(kHead, intelliKey("eHL", i + 1));
            h.Top = ini.readString(kHead, intelliKey("eHT", i + 1));
        }
        for (int i = 0; i < TailCount; ++i) {
            auto& t = s.Tail[i];
            t.Caption = ini.readString(kTail, intelliKey("eTCaption", i + 1));
            t.Field = intelliListed(lists.Tail, ini.readString(kTail, intelliKey("eTField", i + 1)));
            t.Left = ini.readString(kTail, intelliKey("eTL", i + 1));
            t.Top = ini.readString(kTail, intelliKey("eTT", i + 1));
        }
        for (int i = 0; i < BodyCount; ++i) {
            auto& b = s.Body[i];
            b.Caption = ini.readString(kBody, intelliKey("eBCaption", i + 1));
            b.Field = intelliListed(bodyWords, ini.readString(kBody, intelliKey("eBField", i + 1)));
            b.Width = ini.readString(kBody, intelliKey("eBW", i + 1));
        }
        s.PageWidth = ini.readString(kPage, QStringLiteral("ePageWidth"), QStringLiteral("220"));
        s.PageLength = ini.readString(kPage, QStringLiteral("ePageLength"), QStringLiteral("103"));
        s.HeadLength = ini.readString(kPage, QStringLiteral("eHeadLength"), QStringLiteral("27"));
        s.TailLength = ini.readString(kPage, QStringLiteral("eTailLength"), QStringLiteral("33"));
        s.TailTop = ini.readString(kPage, QStringLiteral("eTailTop"), QStringLiteral("88"));
        s.TitleTop = ini.readString(kPage, QStringLiteral("eTitleTop"), QStringLiteral("-5"));
        // A missing row size takes the size of a new workstation; a word not in the list none.
        s.RowHeight = intelliListed(
            RowSizes(), ini.readString(kPage, QStringLiteral("eRowHeight"), DefaultRowSize()));
        s.TopMargin = ini.readString(kPage, QStringLiteral("eTopMargin"), QStringLiteral("2"));
        s.BottomMargin = ini.readString(kPage, QStringLiteral("eBottomMargin"), QStringLiteral("2"));
        s.LeftMargin = ini.readString(kPage, QStringLiteral("eLeftMargin"), QStringLiteral("11"));
        s.RightMargin = ini.readString(kPage, QStringLiteral("eRightMargin"), QStringLiteral("10"));
    }
    s.TailNote = TMVarsFiles::ReadTextFile(tailFile(appPath));
    // The tail note reads back with its last line's break; the box holds the text without it.
    if (s.TailNote.endsWith(QLatin1Char('\n')))
        s.TailNote.chop(1);
    s.Title = TMVarsFiles::ReadFirstLine(titleFile(appPath));
    return s;
}

// The same goods word goes into the lists and into the defaults, which keeps the goods columns
// selectable.
TIntelliSettings TIntelliSettings::load()
{
    return load(Setup.AppPath, TIntelliItemLists::current(), SysPara.GoodsTitle);
}

// Stores the values unchecked. If the folder cannot be made, it ends before touching the three
// files; a file that fails later does not keep the others from being written.
bool TIntelliSettings::save(const QString& appPath) const
{
    const QString ini = iniFile(appPath);
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(ini).absolutePath()))
        return false;
    IniFile f(ini);
    // Written property by property over the entries, while load reads entry by entry. Values are
    // found by key, so the order does not matter, but each key must be spelled as in load.
    for (int i = 0; i < HeadCount; ++i)
        f.writeString(kHead, intelliKey("eHCaption", i + 1), Head[i].Caption);
    for (int i = 0; i < HeadCount; ++i)
        f.writeString(kHead, intelliKey("eHField", i + 1), Head[i].Field);
    for (int i = 0; i < HeadCount; ++i)
        f.writeString(kHead, intelliKey("eHL", i + 1), Head[i].Left);
    for (int i = 0; i < HeadCount; ++i)
        f.writeString(kHead, intelliKey("eHT", i + 1), Head[i].Top);
    for (int i = 0; i < TailCount; ++i)
        f.writeString(kTail, intelliKey("eTCaption", i + 1), Tail[i].Caption);
    for (int i = 0; i < TailCount; ++i)
        f.writeString(kTail, intelliKey("eTField", i + 1), Tail[i].Field);
    for (int i = 0; i < TailCount; ++i)
        f.writeString(kTail, intelliKey("eTL", i + 1), Tail[i].Left);
    for (int i = 0; i < TailCount; ++i)
        f.writeString(kTail, intelliKey("eTT", i + 1), Tail[i].Top);
    for (int i = 0; i < BodyCount; ++i)
        f.writeString(kBody, intelliKey("eBCaption", i + 1), Body[i].Caption);
    for (int i = 0; i < BodyCount; ++i)
        f.writeString(kBody, intelliKey("eBField", i + 1), Body[i].Field);
    for (int i = 0; i < BodyCount; ++i)
        f.writeString(kBody, intelliKey("eBW", i + 1), Body[i].Width);
    // The table points at this object's own members, so it is good only within this call. A new
    // page value needs a row here and a read in load.
    const std::pair<const char*, const QString*> page[] = {
        {"ePageWidth", &PageWidth},   {"ePageLength", &PageLength},
        {"eHeadLength", &HeadLength}, {"eTailLength", &TailLength},
        {"eTailTop", &TailTop},       {"eTitleTop", &TitleTop},
        {"eRowHeight", &RowHeight},   {"eTopMargin", &TopMargin},
        {"eBottomMargin", &BottomMargin}, {"eLeftMargin", &LeftMargin},
        {"eRightMargin", &RightMargin},
    };
    for (const auto& [key, value] : page)
        f.writeString(kPage, QString::fromLatin1(key), *value);
    // An unchanged file that exists is already what would be written.
    bool ok = f.isModified() || !QFileInfo::exists(ini) ? f.save() : true;
    // The write stands left of && so that it runs even when ok is already false. With ok first, a
    // failed out.ini would also leave the note and the title unwritten.
    ok = TMVarsFiles::WriteTextFile(TailNote, tailFile(appPath)) && ok;
    ok = TMVarsFiles::WriteTextFile(Title, titleFile(appPath)) && ok;
    return ok;
}

bool TIntelliSettings::save() const
{
    return save(Setup.AppPath);
}

// 购货单位 gives "购货单位：". The preset step leaves the listed head and tail words alone, since their
// custom ones are 自设标签 and 自设项目, not 自设栏目.
QString IntelliPlacedCaption(const QString& item)
{
    return IntelliPresetCustom(item + QStringLiteral("："));
}

// Adds no colon, as the text is a column heading: 数量 stays 数量, and 自设栏目2 gives 标题@数据.
QString IntelliColumnCaption(const QString& item)
{
    return IntelliPresetCustom(item);
}

// Replaces the whole caption, so the number in 自设栏目2 is lost as well. The result no longer holds
// 自设栏目, so a second call changes nothing.
QString IntelliPresetCustom(const QString& caption)
{
    return caption.contains(QStringLiteral("自设栏目")) ? QStringLiteral("标题@数据") : caption;
}

// Splits at the first "@" and leaves later ones in the data: "A@B@C" gives "A" and "B@C". A
// leading "@" gives an empty heading, and "质量@" gives the same result as "质量".
TIntelliHeading IntelliSplitHeading(const QString& caption)
{
    const int at = caption.indexOf(QLatin1Char('@'));
    if (at < 0)
        return {caption, QString()};
    return {caption.left(at), caption.mid(at + 1)};
}

}  // namespace printing
