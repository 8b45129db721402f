#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// What a picker returns, and the numbers handed back by save batches.
struct TCodeResult {
    // In: [0] "*" asks the next picker for browse-only mode, [1] its caption, [2] "*" keeps OK.
    // Out: the chosen row's values in the picker's field order, at most 27 (the list is grown to
    // the slots a picker fills; slots beyond them keep what they held).
    QStringList crFields;
    QString crKind;         // table or history the picker shows; cleared after every picker
    QString crLastGoodsID;  // goods last chosen in a goods picker (AutoPriorMate)
    QString crNewNo;
    QString crNewMateID;
    QString crGroupName;    // goods group chosen by category
    QChar crAction;         // medical-record history: 'A' takes over the whole record
};

extern TCodeResult CodeResult;
