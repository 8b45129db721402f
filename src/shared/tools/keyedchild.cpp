#include "shared/tools/keyedchild.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/globals.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"

namespace shared {

QWidget* ShowKeyedChild(TMain_F* main, const QString& key, const std::function<QWidget*()>& make)
{
    QWidget* w = main ? main->FindOpenForm(key) : nullptr;
    if (!w) {
        MVars->RemoveOpenForm(key);  // a key whose window is gone would block the window for good
        w = make();
        w->setProperty("openKey", key);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (main)
            main->AddChildForm(w);
        MVars->OpenForms.append(key);
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    frame->showNormal();
    frame->raise();
    if (sub)
        main->MdiArea->setActiveSubWindow(sub);
    return w;
}

} // namespace shared
