/*
 * Carries out the services' IShell calls on the controls of one TMain_F. The constructor installs
 * the object as the current shell and remembers the one it replaced; the destructor puts that one
 * back. Most calls go straight to a control or a TMain_F method, while menu items are looked up by
 * name through MenuItem and an unknown name is tolerated. m_main is used unchecked, so the window
 * must outlive its use here.
 */
#include "core/mainshell.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/progress.h"
#include "core/tmain_f.h"

TMainShell::TMainShell(TMain_F* main) : m_main(main)
{
    m_previous = setShell(this);
    // A second main window built before the first goes: keep what was there before both.
    if (auto* other = dynamic_cast<TMainShell*>(m_previous))
        m_previous = other->m_previous;
}

// Two main windows may overlap: when the older shell goes after a newer one has taken over, the
// comparison keeps the newer one installed.
TMainShell::~TMainShell()
{
    if (shell() == this)
        setShell(m_previous);
}

void TMainShell::setStatusPanel(int index, const QString& text) { m_main->SetStatusText(index, text); }

QString TMainShell::statusPanel(int index) const { return m_main->StatusText(index); }

void TMainShell::setFunctionCaption(const QString& text) { m_main->pFunction->setText(text); }

QString TMainShell::functionCaption() const { return m_main->pFunction->text(); }

void TMainShell::setBusyPos(int position)
{
    progressWaitCursor(true);
    QProgressBar* bar = m_main->SMProgressBar1;
    bar->setValue(position);
    bar->show();
    // The label reads the bar's value back instead of using position, because QProgressBar ignores
    // a value outside its range; bar and label thus show the same number.
    m_main->lPercent->setText(QString::number(bar->value()) + QLatin1Char('%'));
    m_main->lPercent->show();
    m_main->repaint();
}

int TMainShell::busyPos() const { return m_main->SMProgressBar1->value(); }

void TMainShell::endBusy()
{
    m_main->SMProgressBar1->hide();
    m_main->SMProgressBar1->setValue(0);
    m_main->lPercent->hide();
}

void TMainShell::lockPainting() { m_main->LockPainting(); }

void TMainShell::unlockPainting() { m_main->UnlockPainting(); }

QString TMainShell::currentUnitName() const { return m_main->eCurComUnit_Name->text(); }

// The boxes' change handlers run the services that called here: they stay quiet meanwhile.
void TMainShell::showCurrentUnit(const QString& id, const QString& name)
{
    const QSignalBlocker idQuiet(m_main->eCurComUnit_ID);
    const QSignalBlocker nameQuiet(m_main->eCurComUnit_Name);
    m_main->eCurComUnit_ID->setText(id);
    m_main->eCurComUnit_Name->setText(name);
}

// The navigator is a child of the frame or a window of its own.
void TMainShell::showNavigatorUnit(const QString& name)
{
    QWidget* navi = m_main->findChild<QWidget*>(QStringLiteral("Navi_F"));
    if (!navi) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("Navi_F"))
                navi = w;
        }
    }
    if (!navi)
        return;
    // Setting the text as a property works for any widget class that has one, so the label's class
    // need not be known here.
    if (QWidget* label = navi->findChild<QWidget*>(QStringLiteral("lComName")))
        label->setProperty("text", name);
}

bool TMainShell::itemVisible(const QString& item) const
{
    const QAction* a = m_main->MenuItem(item);
    // An unknown item counts as visible.
    return !a || a->isVisible();
}

void TMainShell::setItemVisible(const QString& item, bool shown)
{
    // These names stand for controls of the window, not menu actions, so they are tested before
    // MenuItem. The unit ID box takes its button along.
    if (item == QLatin1String("lCurComUnit_ID")) {
        m_main->lCurComUnit_ID->setVisible(shown);
    } else if (item == QLatin1String("eCurComUnit_ID")) {
        m_main->eCurComUnit_ID->setVisible(shown);
        m_main->btnCurComUnit_ID->setVisible(shown);
    } else if (item == QLatin1String("btnChangeCasher")) {
        m_main->btnChangeCasher->setVisible(shown);
    } else if (QAction* a = m_main->MenuItem(item)) {
        a->setVisible(shown);
    }
}

void TMainShell::setItemChecked(const QString& item, bool checked)
{
    if (QAction* a = m_main->MenuItem(item))
        a->setChecked(checked);
}

void TMainShell::setItemCaption(const QString& item, const QString& caption)
{
    if (QAction* a = m_main->MenuItem(item))
        a->setText(caption);
}

void TMainShell::setButtonPanelWidth(int width) { m_main->Panel3->setFixedWidth(width); }

QWidget* TMainShell::hostWindow() const { return m_main; }

QMdiSubWindow* TMainShell::addWindow(QWidget* window, Qt::WindowFlags flags)
{
    // Without flags the window goes through AddChildForm; with flags it is added to the MDI area
    // directly and skips whatever AddChildForm does.
    if (!flags)
        return m_main->AddChildForm(window);
    return m_main->MdiArea->addSubWindow(window, flags);
}

bool TMainShell::unitChosenFor(const QString& item) { return m_main->CheckComUnitChosen(item); }

QWidget* TMainShell::findWindow(const QString& key) const { return m_main->FindOpenForm(key); }

bool TMainShell::triggerItem(const QString& item)
{
    QAction* a = m_main->MenuItem(item);
    if (a)
        a->trigger();
    // True means the item exists; a disabled action ignores trigger() and still gives true.
    return a != nullptr;
}
