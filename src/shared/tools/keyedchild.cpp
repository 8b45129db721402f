/*
 * Looks the key up in the shell, makes and registers a window only when none is found, then
 * restores and raises it either way.
 */
#include "shared/tools/keyedchild.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/shell.h"
#include "core/tmvars_forms.h"

namespace shared {

QWidget* ShowKeyedChild(const QString& key, const std::function<QWidget*()>& make)
{
    QWidget* w = shell()->findWindow(key);
    if (!w) {
        TMVarsForms::RemoveOpenForm(key);  // a key whose window is gone would block the window for good
        w = make();
        w->setProperty("openKey", key);
        w->setAttribute(Qt::WA_DeleteOnClose);
        shell()->addWindow(w);
        TMVarsForms::OpenForms.append(key);
    }
    // Inside an MDI area the wrapping subwindow is what has to be restored and raised.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    frame->showNormal();
    frame->raise();
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    return w;
}

} // namespace shared
