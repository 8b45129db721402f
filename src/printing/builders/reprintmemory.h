#pragma once
// The reprint memory of TPrnInfor: the sales-out print of the delivery list (style 7) offers its
// preview's "A4打印&A", which prints the same document once more on A4. States:
//   idle        A4Reprint clear, A4Printing clear;
//   offered     A4Reprint set by the print dialog for style 7 (the number kept in LastPactArg);
//   reprinting  A4Printing set, A4Reprint clear, while the nested print runs;
// and back to idle: the reprint's layout empties LastPactSql and LastPactArg, and the preview
// clears A4Printing when the reprint returns. The delivery note (style 13) also keeps the memory
// but leaves A4Reprint clear, so its preview offers no A4 button.

#include <QString>

struct TPrnInfor;

namespace printing {

enum class TReprintState { Idle, Offered, Reprinting };

class TReprintMemory {
public:
    explicit TReprintMemory(TPrnInfor& infor) : m_infor(infor) {}

    TReprintState State() const;
    // What the preview shows: the A4 button only when offered.
    bool OffersA4() const;

    // The print dialog's OK: every print starts without the offer.
    void DialogStarts();
    // The dialog is about to print style 7.
    void Offer();
    // A delivery print keeps its query text (without " order by RowNo ") and number.
    void Remember(const QString& sql, const QString& number);
    // "A4打印&A": the reprint starts, the offer is taken back.
    void BeginReprint();
    // The reprint's layout is made: the memory is emptied, so its own preview offers nothing more.
    void ReprintLayoutMade();
    // The reprint returned.
    void EndReprint();

    const QString& Sql() const;
    const QString& Number() const;

private:
    TPrnInfor& m_infor;
};

// The memory over the program's TPrnInfor.
TReprintMemory ProgramReprintMemory();

} // namespace printing
