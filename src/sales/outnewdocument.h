#pragma once
// What a new sales-out document starts from: the window's kind, the fields it shows and the values
// of the last save, with the reads made when the window opens and after each save or cancel (新建
// itself reads nothing), and the new document's defaults shown. The window owns one.

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>

#include "sales/salesoutdraft.h"
#include "sales/salesoutnew.h"

namespace sales {

class TOutMemo_F;

class OutNewDocument {
public:
    explicit OutNewDocument(TOutMemo_F& form) : f(form) {}

    SalesOutContext Context() const;
    void Refresh();
    // 新建: the defaults from the context, shown.
    void Preset();
    void Show(const SalesOutDraft& d, const SalesOutContext& c);
    // What the next new document takes over from the one just saved.
    void Remember();
    // A code's name: while a new document is shown, from the context's names; otherwise read.
    QString CodeName(QHash<QString, QString> SalesOutContext::*known, const QString& id, const QString& sql,
                     const QVariantList& values) const;

    QDate LastOutDate;
    QString LastStorePos_ID, LastClient_ID2, LastoBizType_ID, LastOut_Tax;

private:
    TOutMemo_F& f;
    SalesOutContext m_context;
    bool m_presetting = false;
};

}  // namespace sales
