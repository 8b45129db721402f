// TOutMemo_F for a saved document: the reopener's and the tests' calls into its OutReopenView.

#include "sales/outreopenview.h"
#include "sales/toutmemo_f.h"

namespace sales {

OutReopenView& TOutMemo_F::reopenView()
{
    if (!m_reopenView)
        m_reopenView = std::make_shared<OutReopenView>(*this);
    return *m_reopenView;
}

void TOutMemo_F::LoadSaved(const QVariantMap& row, const QString& mode) { reopenView().LoadSaved(row, mode); }

void TOutMemo_F::EnsureReopenControls() { reopenView().EnsureControls(); }

void TOutMemo_F::ShowCarFields(bool visible) { reopenView().ShowCarFields(visible); }

}  // namespace sales
