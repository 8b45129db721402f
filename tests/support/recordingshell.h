#pragma once
// A shell that records what the services show, so that they run with no main window. Install one
// for the life of a test; the shell in force before comes back when it goes.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/shell.h"

class QMdiArea;

class RecordingShell : public IShell {
public:
    RecordingShell();
    ~RecordingShell() override;

    QHash<int, QString> panels;
    QString caption;
    QList<int> busySteps;  // every position shown, in order
    int busy = 0;          // the bar's position
    bool busyShown = false;
    int paintLocks = 0;    // locks not yet undone
    int paintLocksTaken = 0;
    QString unitId;
    QString unitName;
    QString navigatorUnit;
    QHash<QString, bool> visible;
    QHash<QString, bool> checked;
    QHash<QString, QString> captions;
    int buttonPanelWidth = 0;
    // The frame windows open in when a test gives one (none: headless, each window its own).
    QMdiArea* frame = nullptr;
    QStringList triggered;  // menu items run, in order

    bool active() const override { return true; }
    void setStatusPanel(int index, const QString& text) override { panels[index] = text; }
    QString statusPanel(int index) const override { return panels.value(index); }
    void setFunctionCaption(const QString& text) override { caption = text; }
    QString functionCaption() const override { return caption; }
    void setBusyPos(int position) override;
    int busyPos() const override { return busy; }
    void endBusy() override;
    void lockPainting() override;
    void unlockPainting() override;
    QString currentUnitName() const override { return unitName; }
    void showCurrentUnit(const QString& id, const QString& name) override;
    void showNavigatorUnit(const QString& name) override { navigatorUnit = name; }
    bool itemVisible(const QString& item) const override { return visible.value(item, true); }
    void setItemVisible(const QString& item, bool shown) override { visible[item] = shown; }
    void setItemChecked(const QString& item, bool on) override { checked[item] = on; }
    void setItemCaption(const QString& item, const QString& text) override { captions[item] = text; }
    void setButtonPanelWidth(int width) override { buttonPanelWidth = width; }
    QWidget* hostWindow() const override;
    QMdiSubWindow* addWindow(QWidget* window, Qt::WindowFlags flags = {}) override;
    QWidget* findWindow(const QString& key) const override;
    bool triggerItem(const QString& item) override;

private:
    IShell* m_previous = nullptr;
};
