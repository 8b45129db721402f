#pragma once
// Every function code that a group may hold, one row each, in the order of the group window's pages:
// the box (named "c" + code), its caption (with the goods word where it names goods), its page,
// whether it is a restriction code (it limits whoever holds it; ADMIN never does) and when the box
// is shown. A hidden box keeps its tick and is saved like a shown one. The group window builds its
// boxes from this table and nothing else.
//
// Three boxes carry four-character names ("cb" + a code that another box already uses): they are
// shown and can be ticked, but they are never loaded or stored and grant nothing.

#include <QString>
#include <QStringList>
#include <vector>

struct TSysPara;

namespace admin::rights {

// When a box or a page is shown.
struct ShowRule {
    QString TSysPara::*param = nullptr;  // the parameter it follows (none: shown by the editions alone)
    const char* value = "";              // shown when the parameter holds this value ...
    bool unless = false;                 // ... or, with unless, when it does not
    const char* editions = "";           // shown only in these editions (empty: in every one)
    bool never = false;                  // never shown

    bool shown(const TSysPara& para) const;
};

struct RightPage {
    const char* name;     // the page's objectName
    const char* caption;  // UTF-8
    ShowRule rule;
};

struct RightBox {
    const char* box;      // objectName of the check box
    const char* caption;  // UTF-8; "%1" stands for the goods word
    int page;             // index into Pages()
    bool restriction = false;
    ShowRule rule = {};

    // The code the box grants: its name without the "c", or empty for the four-character boxes.
    QString code() const;
    // The caption with the goods word put in.
    QString captionFor(const QString& goodsWord) const;
};

const std::vector<RightPage>& Pages();
const std::vector<RightBox>& Boxes();

// The row of a code (nullptr when the catalogue has none).
const RightBox* Find(const QString& code);
// Every code the catalogue grants, in window order.
QStringList Codes();
// The restriction codes among them.
QStringList RestrictionCodes();
// Codes the program asks for that have no box: only ADMIN holds them.
QStringList AdminOnlyCodes();

} // namespace admin::rights
