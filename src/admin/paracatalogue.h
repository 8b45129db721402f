#pragma once
// The controls of the system parameter dialog, one row each, in screen order per page. A row names
// the parameter it edits; where and how the parameter is kept (sPaEx, sPara, "APara.ini", a
// one-value file), its default and its older-file fallback come from syspara::fields(), never from
// here.

#include <QString>
#include <QStringList>
#include <vector>

namespace admin::para {

// A UTF-8 text of the source as a QString.
inline QString S(const char* s) { return QString::fromUtf8(s); }

enum class Kind {
    Check,    // "Y" ticked, "N" not
    Radio,    // selected: its value (see Control::value)
    Edit,     // free text
    Combo,    // free text with a list of items
    List,     // one of its items, no typed keys
    Spin,     // a whole number between lo and hi
    Password, // typed only; an empty box keeps the stored value
    Folder,   // a read-only folder box filled by the folder picker (TrSetup field)
    Display,  // read-only, no parameter
    Note,     // a label
};

enum Mark : unsigned {
    ShownOnly = 1,     // saved "Y" only while ticked and shown
    RepairOnly = 2,    // saved in the repair edition '4' only
    NeverShown = 4,    // never visible; saved as loaded
    StartHidden = 8,   // hidden until a rule or the edition shows it
    StartDisabled = 16,
    Decimal = 32,      // unsigned decimals only
    EnterNext = 64,    // Enter moves the focus on
    Default = 128,     // the radio button selected when no stored value selects another
    Trimmed = 256,     // stored trimmed
};

struct Control {
    const char* name;
    const char* page;    // the tab (ts...) or the device page's sheet; nullptr: outside the pages
    const char* group;   // group box the control sits in, or nullptr
    const char* caption; // "{G}" stands for the goods word, "{A}" for the discount word
    Kind kind;
    const char* key;     // the TSysPara field, "SysModel", "TrSetup.BakPath", or nullptr
    const char* value;   // Radio: the value saved when selected ("Y" for a button of its own key)
    int maxLen;
    int lo;
    int hi;
    const char* items;   // '|' between items
    unsigned marks;

    QString objectName() const { return QString::fromLatin1(name); }
    QString keyName() const { return key ? QString::fromLatin1(key) : QString(); }
    bool has(Mark m) const { return (marks & m) != 0; }
    QStringList itemList() const;
    // The caption with the goods and discount words put in.
    QString captionWith(const QString& goodsWord, const QString& agioWord) const;
};

struct Page {
    const char* name;
    const char* caption;
    const char* parent; // the device page for its sheets
};

// Every control in order: pages 基础 to 设备, then the one outside the pages.
const std::vector<Control>& catalogue();
const Control* find(const QString& name);
const std::vector<Page>& pages();
// Group boxes: name and caption.
const std::vector<std::pair<const char*, const char*>>& groups();
// Fixed labels of the pages: name, page, caption.
struct Label {
    const char* name;
    const char* page;
    const char* group;
    const char* caption;
};
const std::vector<Label>& labels();
// Is the control on the device page (one of its sheets included)?
bool onDevicePage(const Control& c);
// The radio buttons of a group, in order.
std::vector<const Control*> radiosOf(const char* group);

} // namespace admin::para
