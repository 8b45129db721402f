#pragma once
// The main window's shell: what the services show, on TMain_F's own controls.

#include "core/shell.h"

class TMain_F;

class TMainShell : public IShell {
public:
    // Installs itself; the shell it replaced comes back when it goes (unless another main window's
    // shell has taken over meanwhile).
    explicit TMainShell(TMain_F* main);
    ~TMainShell() override;

    bool active() const override { return true; }
    void setStatusPanel(int index, const QString& text) override;
    QString statusPanel(int index) const override;
    void setFunctionCaption(const QString& text) override;
    QString functionCaption() const override;
    void setBusyPos(int position) override;
    int busyPos() const override;
    void endBusy() override;
    void lockPainting() override;
    void unlockPainting() override;
    QString currentUnitName() const override;
    void showCurrentUnit(const QString& id, const QString& name) override;
    void showNavigatorUnit(const QString& name) override;
    bool itemVisible(const QString& item) const override;
    void setItemVisible(const QString& item, bool shown) override;
    void setItemChecked(const QString& item, bool checked) override;
    void setItemCaption(const QString& item, const QString& caption) override;
    void setButtonPanelWidth(int width) override;
    QWidget* hostWindow() const override;
    QMdiSubWindow* addWindow(QWidget* window, Qt::WindowFlags flags = {}) override;
    QWidget* findWindow(const QString& key) const override;
    bool triggerItem(const QString& item) override;
    bool unitChosenFor(const QString& item) override;

private:
    TMain_F* m_main;
    IShell* m_previous;
};
