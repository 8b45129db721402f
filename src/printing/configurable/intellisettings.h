#pragma once
// The configurable sales-out layout ("智能样式") as plain data: the head, tail and body entries the
// user places, the page in millimetres, the title and the tail note. The editor TIntelliRptOut_F
// shows it in its boxes; the builder reads it without the window.
//
// Stored per workstation under the program folder: "IntelliRpt/out.ini" (sections [Head], [Tail],
// [Body], [Page]; every value as typed in its box, item boxes by their item word),
// "IntelliTail_Out.emd" (the whole tail note) and "IntelliTitle_Out.emd" (the title, first line).

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace printing {

// How the builder fills a body cell: a text wraps within the row height, a line is one line.
enum class TIntelliCell { Text, Line };

struct TIntelliBodyItem {
    QString Word;   // the item as listed in the body boxes
    QString Key;    // column key K: heading cK, cell lK, separators hsdK and sdK
    TIntelliCell Cell = TIntelliCell::Text;
};

// The item lists of the choice boxes; each list starts with the empty entry.
struct TIntelliItemLists {
    QStringList Head;                  // "", 购货单位编号, ..., 页码
    QStringList Tail;                  // "", 制表人, ..., 页码
    QList<TIntelliBodyItem> Body;      // {"", ""}, 序号/RecNo, ...
    // The lists for a goods word and an edition (剂型 only in editions '1', '3' and '5').
    static TIntelliItemLists make(const QString& goodsTitle, char editionNo);
    // The lists of this run (SysPara).
    static TIntelliItemLists current();
    QStringList bodyWords() const;
    QStringList bodyKeys() const;  // the hidden list eField_Body
    // The key of a body item word; empty when the word is not listed.
    QString bodyKey(const QString& word) const;
    const TIntelliBodyItem* bodyItem(const QString& word) const;
};

// Layout label names of the head and tail items ("购货单位" -> "lClient_Name"); empty when unknown.
QString IntelliHeadLabel(const QString& item);
QString IntelliTailLabel(const QString& item);

struct TIntelliPlaced {  // a head or tail entry
    QString Caption;     // eHCaptionN / eTCaptionN
    QString Field;       // eHFieldN / eTFieldN: the item word, empty when none
    QString Left;        // eHLN / eTLN, pixels as typed
    QString Top;         // eHTN / eTTN
};

struct TIntelliColumn {  // a body column
    QString Caption;     // eBCaptionN, "标题@数据"
    QString Field;       // eBFieldN
    QString Width;       // eBWN, pixels as typed
};

struct TIntelliSettings {
    static constexpr int HeadCount = 9;
    static constexpr int TailCount = 6;
    static constexpr int BodyCount = 14;
    // The row sizes of eRowHeight, smallest first.
    static QStringList RowSizes();
    // The size used when none is chosen.
    static QString DefaultRowSize() { return QStringLiteral("9号字"); }

    std::array<TIntelliPlaced, HeadCount> Head;
    std::array<TIntelliPlaced, TailCount> Tail;
    std::array<TIntelliColumn, BodyCount> Body;
    QString PageWidth, PageLength, HeadLength, TailLength, TailTop, TitleTop, RowHeight;
    QString TopMargin, BottomMargin, LeftMargin, RightMargin;
    QString Title;      // eIntelliTitle_Out
    QString TailNote;   // eIntelliTail

    // The layout of a workstation without a settings file (goods word for the goods columns).
    static TIntelliSettings noFileDefaults(const QString& goodsTitle);
    // The layout as stored in the program folder appPath: out.ini when it exists (a missing key
    // gives its own default, an item word not in lists leaves the entry empty), otherwise the
    // no-file defaults; the title and the tail note from their files in both cases.
    static TIntelliSettings load(const QString& appPath, const TIntelliItemLists& lists,
                                 const QString& goodsTitle);
    static TIntelliSettings load();  // this run's program folder and lists
    // Writes all three files (the folder made when missing); false when one could not be written.
    bool save(const QString& appPath) const;
    bool save() const;

    static QString iniFile(const QString& appPath);    // <appPath>IntelliRpt/out.ini
    static QString tailFile(const QString& appPath);   // <appPath>IntelliTail_Out.emd
    static QString titleFile(const QString& appPath);  // <appPath>IntelliTitle_Out.emd
};

// The caption a head or tail entry gets when its item is chosen: the item word and "：".
QString IntelliPlacedCaption(const QString& item);
// The heading a body column gets when its item is chosen: the word, or "标题@数据" for a custom one.
QString IntelliColumnCaption(const QString& item);
// "标题@数据" for a caption holding "自设栏目", otherwise the caption unchanged.
QString IntelliPresetCustom(const QString& caption);
// "质量@合格" -> heading "质量", data "合格"; without "@" the whole text is the heading.
struct TIntelliHeading {
    QString Heading;
    QString Data;
};
TIntelliHeading IntelliSplitHeading(const QString& caption);

}  // namespace printing
