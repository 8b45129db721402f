#pragma once
// Stand-in for a business window whose subsystem is not part of this build: it carries the
// window's class name, caption and single-instance key, the fields its opener sets (as dynamic
// properties) and the controls its opener touches, so that the menu works end to end. It keeps the
// window contract: caption from TMVars::NewFormTitle, key removed from TMVars::OpenForms on close.

#include <QDialog>
#include <QStringList>
#include <QVariant>

class QFormLayout;

class TPlaceholderForm : public QDialog {
    Q_OBJECT
public:
    TPlaceholderForm(const QString& className, const QString& key, QWidget* owner = nullptr);

    // The note a missing module leaves: on the placeholder itself, or as a message where a command
    // of that module would run ("what" names the window or command).
    static QString NotInstalledText(const QString& what);
    static void ShowNotInstalled(const QString& what);
    // What a window not yet built shows the user: its menu caption (its title), "此功能所属的模块尚未
    // 安装。" and 返回, which closes it. The cover lies over content, the controls its callers touch,
    // which stay laid out and shown underneath so that openers drive them as on the real window.
    // window must have no layout yet; returns the cover.
    static QWidget* Cover(QWidget* window, QWidget* content);

    QString formClass() const { return m_class; }
    QString openKey() const { return m_key; }

    // The control of that name, made on first request with a widget type that fits its name
    // (btn… button, l… label, e… edit, N… menu item, cb… check box, ts… tab page, dxDBGrid… grid
    // or grid column, p… panel). newCaption is the caption of a new button "btnAdd".
    QObject* ensureControl(const QString& name, const QString& newCaption = QString());
    // Methods of the real window that its opener calls (SetupOutMemoGrid, ...), in call order,
    // as "name" or "name(arg)".
    void recordCall(const QString& method, const QVariant& argument = QVariant());
    QStringList calls() const { return m_calls; }
    // How often the new button was pressed.
    int newPressed() const { return m_newPressed; }

    // Escape and the dialog buttons end the window as closing it does.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_class;
    QString m_key;
    QStringList m_calls;
    int m_newPressed = 0;
    QFormLayout* m_controls = nullptr;
    class QTabWidget* m_pages = nullptr;
    class QMenu* m_menu = nullptr;
};
