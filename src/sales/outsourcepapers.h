#pragma once
// OutSourcePapers: the source paper of a sales-out document, owned by the window: 报价单, 合同信息
// and 预留单 brought in through their query windows' 信息回带&G (lines and header taken over), the
// number panel above the audit boxes, and the paper itself browsed from its button.

#include "sales/outsourcepaper.h"

namespace sales {

class TOutMemo_F;

class OutSourcePapers {
public:
    explicit OutSourcePapers(TOutMemo_F& form) : f(form) {}

    // Makes the number panel (with the audit boxes on one panel) and connects the menu's items.
    void Setup();
    void Pick(PaperKind k);
    void BrowsePaper();
    void FillDraft(SalesOutDraft& d) const;

private:
    void Show(const SalesOutDraft& d, PaperKind k);
    TOutMemo_F& f;
};

}  // namespace sales
